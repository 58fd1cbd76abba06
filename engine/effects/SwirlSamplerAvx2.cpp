// Eight swirl samples a step: the turned positions in the vector registers, the cosines
// and the pixels gathered. Products wrap at 32 bits and shifts are arithmetic, as in the
// plain form, so every lane gives the plain form's value.
#include <immintrin.h>

#include <cstring>

#include "engine/effects/SwirlSampler.h"

// Enables AVX2 for the marked functions alone. The helpers carry it too, so that the intrinsics
// compile and can be inlined; callers must have checked HasAvx2 first.
#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace SwirlSampler {

namespace {

// The turned point of one row from the shared column terms, and its pixel when inside.
OSTREL_AVX2 inline void Store(__m256i xc1, __m256i xc2, __m256i Y, __m256i cos1, __m256i cos2, __m256i cx,
                              __m256i cy, __m256i w, __m256i h, __m256i flip, __m256i stride, const int* pixels,
                              uint32_t* samples, uint8_t* valid) {
  const __m256i px = _mm256_add_epi32(_mm256_sub_epi32(xc1, _mm256_srai_epi32(_mm256_mullo_epi32(Y, cos2), 16)), cx);
  // Each product is shifted before the sum, as in the plain form. Shifting the sum instead would
  // change results: two products of 40000 give 0 + 0 here, but 80000 >> 16 is 1.
  const __m256i py = _mm256_add_epi32(_mm256_add_epi32(xc2, _mm256_srai_epi32(_mm256_mullo_epi32(Y, cos1), 16)), cy);
  // AVX2 has only signed compares for these lanes, so the top bit is flipped on both sides; w and
  // h arrive already flipped. A px of -1 becomes INT32_MAX and fails against any width.
  const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(w, _mm256_xor_si256(px, flip)),
                                          _mm256_cmpgt_epi32(h, _mm256_xor_si256(py, flip)));
  const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(py, stride), px);
  // Lanes outside the picture may hold a meaningless index. The mask keeps them from being loaded
  // at all, and they take the 0 of the first argument.
  const __m256i got = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pixels, at, inside, 4);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples), got);
  // Narrows the 0 or -1 lanes to bytes of 0 or 1. Splitting the register into halves first keeps
  // the columns in order, which a 256-bit pack would not.
  const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(inside), _mm256_extracti128_si256(inside, 1));
  const __m128i bytes = _mm_and_si128(_mm_packs_epi16(words, words), _mm_set1_epi8(1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(valid), bytes);
}

// Computes the angles and the X products once per step and calls Store for one row or for both.
// kPair is fixed at compile time, so the single form never touches the mirror buffers, which are
// null there.
template <bool kPair>
OSTREL_AVX2 inline void Turn(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
                             int32_t mirrorY, uint32_t* mirrorSamples, uint8_t* mirrorValid) {
  const __m256i rmax = _mm256_set1_epi32(row.rmax);
  const __m256i strength = _mm256_set1_epi32(row.strength);
  const __m256i m511 = _mm256_set1_epi32(511);
  const __m256i k512 = _mm256_set1_epi32(512), k384 = _mm256_set1_epi32(384);
  const __m256i Y = _mm256_set1_epi32(row.Y), mirror = _mm256_set1_epi32(mirrorY);
  const __m256i cx = _mm256_set1_epi32(row.cx), cy = _mm256_set1_epi32(row.cy);
  const __m256i flip = _mm256_set1_epi32(INT32_MIN);  // unsigned compares as signed ones
  const __m256i w = _mm256_set1_epi32(row.width ^ INT32_MIN), h = _mm256_set1_epi32(row.height ^ INT32_MIN);
  const __m256i stride = _mm256_set1_epi32(row.width);
  const int* dist = reinterpret_cast<const int*>(row.distRow);
  const int* cosine = reinterpret_cast<const int*>(row.cosine);
  const int* pixels = reinterpret_cast<const int*>(row.pixels);
  const __m256i backward = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int32_t c = c0;
  for (; c + 8 <= c1; c += 8) {
    // The distances run forward right of the centre and backward left of it; a step
    // across the centre or past the table's end gathers.
    __m256i d;
    // With cx = 400, columns 408 to 415 need entries 8 to 15, one plain load. The limit of 599
    // keeps the load inside the table row.
    if (c >= row.cx && c + 7 - row.cx <= 599) {
      d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dist + (c - row.cx)));
    } else if (c + 7 < row.cx && row.cx - c <= 599) {
      // With cx = 400, columns 384 to 391 need entries 16 down to 9, so entries 9 to 16 are loaded
      // and reversed.
      d = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(dist + (row.cx - c - 7))),
                                      backward);
    } else {
      // Columns 396 to 403 around cx = 400 need entries 4, 3, 2, 1, 0, 1, 2, 3; dxs already holds
      // these indices, capped at 599.
      d = _mm256_i32gather_epi32(dist, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.dxs + c)), 4);
    }
    const __m256i k = _mm256_srai_epi32(_mm256_sub_epi32(rmax, d), 16);
    const __m256i a = _mm256_and_si256(_mm256_srai_epi32(_mm256_mullo_epi32(k, strength), 7), m511);
    // The mask also handles the ends: a = 0 gives 512 & 511 = 0, and for cos2 a = 400 gives -16 &
    // 511 = 496.
    const __m256i cos1 = _mm256_i32gather_epi32(cosine, _mm256_and_si256(_mm256_sub_epi32(k512, a), m511), 4);
    const __m256i cos2 = _mm256_i32gather_epi32(cosine, _mm256_and_si256(_mm256_sub_epi32(k384, a), m511), 4);
    const __m256i X = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.xs + c));
    const __m256i xc1 = _mm256_srai_epi32(_mm256_mullo_epi32(X, cos1), 16);
    const __m256i xc2 = _mm256_srai_epi32(_mm256_mullo_epi32(X, cos2), 16);
    Store(xc1, xc2, Y, cos1, cos2, cx, cy, w, h, flip, stride, pixels, samples + c, valid + c);
    if constexpr (kPair)
      Store(xc1, xc2, mirror, cos1, cos2, cx, cy, w, h, flip, stride, pixels, mirrorSamples + c, mirrorValid + c);
  }
  // At most seven columns remain, starting at c rather than c0; a full step here would read and
  // write past c1.
  SamplesPlain(row, c, c1, samples, valid);
  if constexpr (kPair) {
    SwirlRow other = row;
    other.Y = mirrorY;
    SamplesPlain(other, c, c1, mirrorSamples, mirrorValid);
  }
}

}  // namespace

OSTREL_AVX2 void SamplesAvx2(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid) {
  Turn<false>(row, c0, c1, samples, valid, 0, nullptr, nullptr);
}

OSTREL_AVX2 void PairAvx2(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples,
                          uint8_t* valid, uint32_t* mirrorSamples, uint8_t* mirrorValid) {
  Turn<true>(row, c0, c1, samples, valid, mirrorY, mirrorSamples, mirrorValid);
}

}  // namespace SwirlSampler
