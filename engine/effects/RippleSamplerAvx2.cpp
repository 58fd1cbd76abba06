// Eight ripple samples a step: the quadrant's (ex, ey) pairs and the displaced pixels
// gathered, the mirroring and clamping done in the vector registers.
#include <immintrin.h>

#include "engine/effects/RippleSampler.h"

#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace RippleSampler {

OSTREL_AVX2 void SamplesAvx2(const RippleRow& row, int32_t c0, int32_t c1, uint32_t* moved, int8_t* shade) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i centre = _mm256_set1_epi32(400);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i maxX = _mm256_set1_epi32(row.maxX), maxY = _mm256_set1_epi32(row.maxY);
  const __m256i r = _mm256_set1_epi32(row.r);
  const __m256i width = _mm256_set1_epi32(row.width);
  const __m256i ySign = _mm256_set1_epi32(row.dy < 0 ? -1 : 1);
  const int* pairs = reinterpret_cast<const int*>(row.quadrant);
  const int* pixels = reinterpret_cast<const int*>(row.pixels);
  const __m128i reverse = _mm_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  int32_t c = c0;
  for (; c + 8 <= c1; c += 8) {
    const __m256i col = _mm256_add_epi32(_mm256_set1_epi32(c), lanes);
    const __m256i dx = _mm256_sub_epi32(col, centre);
    // Each pair in the low half of its lane: ex in the low byte, ey in the next. Right of
    // the centre the pairs run forward, left of it backward; a step across it gathers.
    __m256i e;
    if (c >= 400) {
      e = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.quadrant + 2 * (c - 400))));
    } else if (c + 7 < 400) {
      const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.quadrant + 2 * (400 - c - 7)));
      e = _mm256_cvtepi16_epi32(_mm_shuffle_epi8(back, reverse));
    } else {
      e = _mm256_i32gather_epi32(pairs, _mm256_add_epi32(_mm256_abs_epi32(dx), _mm256_abs_epi32(dx)), 1);
    }
    const __m256i ex = _mm256_sign_epi32(_mm256_srai_epi32(_mm256_slli_epi32(e, 24), 24),
                                         _mm256_or_si256(dx, _mm256_set1_epi32(1)));
    const __m256i ey = _mm256_mullo_epi32(_mm256_srai_epi32(_mm256_slli_epi32(e, 16), 24), ySign);
    const __m256i px = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(col, ex), zero), maxX);
    const __m256i py = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(r, ey), zero), maxY);
    // Eight loads beat a gather here, and nearby rows stay in the cache.
    alignas(32) int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_add_epi32(_mm256_mullo_epi32(py, width), px));
    for (int j = 0; j < 8; ++j) moved[c + j] = static_cast<uint32_t>(pixels[at[j]]);
    // The low byte of 2 * ey, as the plain form's conversion keeps it.
    const __m256i twice = _mm256_and_si256(_mm256_add_epi32(ey, ey), _mm256_set1_epi32(0xFF));
    const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(twice), _mm256_extracti128_si256(twice, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(shade + c), _mm_packus_epi16(words, words));
  }
  SamplesPlain(row, c, c1, moved, shade);
}

}  // namespace RippleSampler
