#pragma once
#include <cstdint>

// The ripple's displacement of one quadrant of the 800 x 600 frame about its centre: for
// |dy| = 0..300 and |dx| = 0..400, the pair (ex, ey) := (dx x amp / D', dy x amp / D'),
// D' the distance clamped to 512 and amp[D] the frame's wave height at distance D.
namespace RippleQuadrant {

constexpr int32_t kHalfW = 400, kHalfH = 300;
// (ex, ey) pairs row after row, and two spare bytes: the sampler reads four at each pair.
constexpr int32_t kBytes = 2 * (kHalfH + 1) * (kHalfW + 1) + 2;

// trunc(sqrt(dx^2 + dy^2) + 1.0) for the quadrant's points, row after row.
const uint16_t* Distances();

// amp holds 514 entries, indexed by the distance 1..513; |amp| <= 8.
void BuildPlain(const int32_t* amp, int8_t* quadrant);
void BuildAvx2(const int32_t* amp, int8_t* quadrant);
void Build(const int32_t* amp, int8_t* quadrant);

}  // namespace RippleQuadrant
