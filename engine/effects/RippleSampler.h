#pragma once
#include <cstdint>

// The ripple's displaced samples along one row: the displacement of one quadrant of the
// frame, mirrored into the other three, moves each pixel by (ex, ey); the displaced point
// is clamped to columns 0..maxX and rows 0..maxY of the new picture.
struct RippleRow {
  const int8_t* quadrant;  // (ex, ey) pairs for |dy| of this row, |dx| = 0..400, plus two bytes
  int32_t r;               // the row
  int32_t dy;              // r - 300
  int32_t maxX, maxY;
  const uint32_t* pixels;  // the new picture, rows of `width` pixels
  int32_t width;
};

namespace RippleSampler {

// For c in [c0, c1) (columns 0..800): moved[c] := the displaced pixel, shade[c] := 2 * ey.
void SamplesPlain(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade);
void SamplesAvx2(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade);
void Samples(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade);

}  // namespace RippleSampler
