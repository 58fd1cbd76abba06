#pragma once
// A drawn picture as the bytes of a 24- or 32-bit BMP file.
#include <cstdint>
#include <vector>

class Surface;

std::vector<uint8_t> EncodeBmp(const Surface& picture, int bitsPerPixel);
