/*
 * Turns a frame's wave heights into byte displacements by scaling each offset from the centre by
 * amp / distance. The distance table is built on first use and shared by both builders, between
 * which Build chooses by processor.
 */
#include "engine/effects/RippleQuadrant.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/PixelKernels.h"

namespace RippleQuadrant {

// The same for every frame.
const uint16_t* Distances() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t((kHalfH + 1) * (kHalfW + 1));
    // Adding 1.0 keeps the divisor at least 1 at the centre; the far corner gives 500 + 1 = 501,
    // inside amp's 514 entries.
    for (int dy = 0; dy <= kHalfH; ++dy)
      for (int dx = 0; dx <= kHalfW; ++dx)
        t[dy * (kHalfW + 1) + dx] =
            static_cast<uint16_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 1.0);
    return t;
  }();
  return table.data();
}

void BuildPlain(const int32_t* amp, int8_t* quadrant) {
  const uint16_t* distances = Distances();
  for (int32_t dy = 0; dy <= kHalfH; ++dy)
    for (int32_t dx = 0; dx <= kHalfW; ++dx) {
      const int32_t dist = distances[dy * (kHalfW + 1) + dx];
      const int32_t dd = std::min(dist, 512);
      int8_t* e = &quadrant[2 * (dy * (kHalfW + 1) + dx)];
      // With |amp| at most 8 the quotient fits a byte: 400 * 8 / 401 = 7.
      e[0] = static_cast<int8_t>(dx * amp[dist] / dd);
      e[1] = static_cast<int8_t>(dy * amp[dist] / dd);
    }
  quadrant[kBytes - 2] = quadrant[kBytes - 1] = 0;
}

void Build(const int32_t* amp, int8_t* quadrant) {
  if (PixelKernels::HasAvx2()) return BuildAvx2(amp, quadrant);
  BuildPlain(amp, quadrant);
}

}  // namespace RippleQuadrant
