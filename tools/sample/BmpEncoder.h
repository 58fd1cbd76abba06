#pragma once
// A drawn picture as the bytes of a BMP file: 24 or 32 bits, or 1, 4 or 8 bits with the
// picture's own colours as the palette (empty when it has more than the depth holds).
#include <cstdint>
#include <vector>

class Surface;

std::vector<uint8_t> EncodeBmp(const Surface& picture, int bitsPerPixel);
