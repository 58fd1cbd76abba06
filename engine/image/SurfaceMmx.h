#pragma once
// The MMX family of blits: what every x86-64 machine takes, so its results are the
// ones players see. Differs from the plain family in the blend's fourth byte and the
// alpha blit's destination weight.
#include "engine/image/SurfaceFamily.h"

class SurfaceMmx final : public SurfaceFamily<BlitFamily::Mmx> {};
