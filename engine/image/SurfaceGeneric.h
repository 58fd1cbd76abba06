#pragma once
// The plain family of blits, for processors without MMX.
#include "engine/image/SurfaceFamily.h"

class SurfaceGeneric final : public SurfaceFamily<BlitFamily::Generic> {};
