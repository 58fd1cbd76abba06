#pragma once
// The screens' plain pictures: 800 x 600, key green, one colour all over.
#include <cstdint>
#include <memory>

#include "engine/image/ImageHandle.h"

std::unique_ptr<ImageHandle> MakePlainPicture(uint32_t colour);
