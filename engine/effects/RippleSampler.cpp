/*
 * Fetches one row's displaced pixels and their shading, mirroring the stored quadrant by the signs
 * of dx and dy. SamplesAvx2 leaves its last columns to SamplesPlain, so both forms must agree
 * exactly.
 */
#include "engine/effects/RippleSampler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/effects/PixelKernels.h"

namespace RippleSampler {

void SamplesPlain(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade) {
  const int32_t ySign = row.dy < 0 ? -1 : 1;
  for (int32_t c = c0; c < c1; ++c) {
    const int32_t dx = c - 400;
    const int8_t* e = row.quadrant + 2 * std::abs(dx);
    // Column 390 has dx = -10: it reads pair 10 and negates ex.
    const int32_t ex = dx < 0 ? -e[0] : e[0];
    const int32_t ey = ySign * e[1];
    const int32_t px = std::clamp(c + ex, 0, row.maxX);
    const int32_t py = std::clamp(row.r + ey, 0, row.maxY);
    // The size_t product lets this form index pictures too large for 32-bit offsets.
    moved[c] = row.pixels[static_cast<size_t>(py) * static_cast<size_t>(row.width) + px];
    shade[c] = static_cast<int8_t>(2 * ey);
  }
}

void Samples(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade) {
  // The vector form indexes the picture with 32-bit offsets.
  const bool fits = static_cast<int64_t>(row.width) * (row.maxY + 1) <= INT32_MAX;
  if (fits && PixelKernels::HasAvx2()) return SamplesAvx2(row, c0, c1, moved, shade);
  SamplesPlain(row, c0, c1, moved, shade);
}

}  // namespace RippleSampler
