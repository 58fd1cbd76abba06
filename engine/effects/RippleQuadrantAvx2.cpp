// Eight displacement pairs a step: the wave heights gathered by distance, the divisions by
// the distance done as multiplications by a reciprocal.
#include <immintrin.h>

#include <algorithm>
#include <array>

#include "engine/effects/RippleQuadrant.h"

#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace RippleQuadrant {
namespace {

// floor(2^32 / d) + 1 divides |v| <= 3200 by d exactly (d = 2..512). Distance 1 is only the
// centre itself, where the numerators are 0.
const std::array<uint32_t, 514>& Reciprocals() {
  static const std::array<uint32_t, 514> table = [] {
    std::array<uint32_t, 514> t{};
    t[0] = t[1] = 0xFFFFFFFFu;
    for (uint32_t dist = 2; dist < 514; ++dist)
      t[dist] = static_cast<uint32_t>((uint64_t{1} << 32) / std::min(dist, 512u) + 1);
    return t;
  }();
  return table;
}

// v / d truncated toward zero, per lane.
OSTREL_AVX2 inline __m256i Divide(__m256i v, __m256i m) {
  const __m256i magnitude = _mm256_abs_epi32(v);
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(magnitude, m), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(magnitude, 32), _mm256_srli_epi64(m, 32));
  return _mm256_sign_epi32(_mm256_blend_epi32(even, odd, 0xAA), v);
}

}  // namespace

OSTREL_AVX2 void BuildAvx2(const int32_t* amp, int8_t* quadrant) {
  const uint16_t* distances = Distances();
  const int* reciprocals = reinterpret_cast<const int*>(Reciprocals().data());
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i lowByte = _mm256_set1_epi32(0xFF);
  for (int32_t dy = 0; dy <= kHalfH; ++dy) {
    const uint16_t* rowDist = distances + dy * (kHalfW + 1);
    int8_t* rowOut = quadrant + 2 * dy * (kHalfW + 1);
    const __m256i dyv = _mm256_set1_epi32(dy);
    int32_t dx = 0;
    for (; dx + 8 <= kHalfW + 1; dx += 8) {
      const __m256i dist = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rowDist + dx)));
      const __m256i a = _mm256_i32gather_epi32(amp, dist, 4);
      const __m256i m = _mm256_i32gather_epi32(reciprocals, dist, 4);
      const __m256i dxv = _mm256_add_epi32(_mm256_set1_epi32(dx), lanes);
      const __m256i ex = Divide(_mm256_mullo_epi32(dxv, a), m);
      const __m256i ey = Divide(_mm256_mullo_epi32(dyv, a), m);
      // ex in the low byte, ey in the next, as 16-bit words in order.
      const __m256i pair = _mm256_or_si256(_mm256_slli_epi32(ey, 8), _mm256_and_si256(ex, lowByte));
      const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(pair, pair), 0x08);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(rowOut + 2 * dx), _mm256_castsi256_si128(words));
    }
    for (; dx <= kHalfW; ++dx) {
      const int32_t dist = rowDist[dx];
      const int32_t dd = std::min(dist, 512);
      rowOut[2 * dx] = static_cast<int8_t>(dx * amp[dist] / dd);
      rowOut[2 * dx + 1] = static_cast<int8_t>(dy * amp[dist] / dd);
    }
  }
  quadrant[kBytes - 2] = quadrant[kBytes - 1] = 0;
}

}  // namespace RippleQuadrant
