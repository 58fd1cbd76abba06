// The glyph blend eight pixels a step: each pixel's weight spread over its four bytes in
// 16-bit lanes, the blend done once or twice, and the pixels the coverage skips (and, for
// 17 levels, the fourth bytes) taken back from the picture. Compiled for AVX2 function by
// function and only handed out when the processor reports AVX2.
#include "engine/font/GlyphBlend.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace {

// Eight coverage levels, four pixels' worth in each half, each byte once per pixel byte.
OSTREL_AVX2 inline __m256i Spread(__m128i bytes, __m128i order) {
  return _mm256_cvtepu8_epi16(_mm_shuffle_epi8(bytes, order));
}

template <bool kFine>
OSTREL_AVX2 inline __m256i Blend8(__m256i p, __m128i g, __m256i colour) {
  const __m128i zero = _mm_setzero_si128();
  // Weight a := (256 - 4g) mod 256 or (256 - 16g) mod 256 in byte arithmetic; the
  // shifted 16-bit lanes are masked so that no bit crosses into the next byte.
  const __m128i scaled = kFine ? _mm_and_si128(_mm_slli_epi16(g, 2), _mm_set1_epi8(char(0xFC)))
                               : _mm_and_si128(_mm_slli_epi16(g, 4), _mm_set1_epi8(char(0xF0)));
  const __m128i a = _mm_sub_epi8(zero, scaled);
  // Pixels the blend leaves: no coverage (65 levels) or below 2 (17 levels).
  const __m128i skip =
      kFine ? _mm_cmpeq_epi8(g, zero) : _mm_cmpeq_epi8(_mm_and_si128(g, _mm_set1_epi8(char(0xFE))), zero);
  const __m256i aLo = Spread(a, _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3));
  const __m256i aHi = Spread(a, _mm_setr_epi8(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7));
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i cLo = _mm256_mullo_epi16(colour, _mm256_sub_epi16(full, aLo));
  const __m256i cHi = _mm256_mullo_epi16(colour, _mm256_sub_epi16(full, aHi));
  __m256i lo = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(p));
  __m256i hi = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(p, 1));
  // (c (255 - a) + p a) >> 8 stays below 65,536 in every lane.
  lo = _mm256_srli_epi16(_mm256_add_epi16(cLo, _mm256_mullo_epi16(lo, aLo)), 8);
  hi = _mm256_srli_epi16(_mm256_add_epi16(cHi, _mm256_mullo_epi16(hi, aHi)), 8);
  if (kFine) {
    lo = _mm256_srli_epi16(_mm256_add_epi16(cLo, _mm256_mullo_epi16(lo, aLo)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(cHi, _mm256_mullo_epi16(hi, aHi)), 8);
  }
  const __m256i blended = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
  __m256i keep = _mm256_cvtepi8_epi32(skip);
  if (!kFine) keep = _mm256_or_si256(keep, _mm256_set1_epi32(int(0xFF000000u)));
  return _mm256_blendv_epi8(blended, p, keep);
}

template <bool kFine>
OSTREL_AVX2 void Blend(const GlyphSpan& span, uint32_t colour) {
  const __m256i c = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour | 0xFF000000u)));
  const __m128i ink = _mm_set1_epi8(char(kFine ? 0xFF : 0xFE));
  const int whole = span.width / 8 * 8;
  const int rest = span.width - whole;
  // The last block reads and writes eight pixels when its padding is zero coverage and the
  // picture has them; otherwise only the pixels of the glyph.
  const bool wideTail = rest != 0 && span.padded && whole + 8 <= span.room;
  const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  for (int r = 0; r < span.rows; ++r) {
    uint32_t* pixels = span.pixels + r * span.pitch;
    const uint8_t* coverage = span.coverage + r * span.stride;
    const int end = wideTail ? whole + 8 : whole;
    for (int i = 0; i < end; i += 8) {
      const __m128i g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + i));
      if (_mm_test_all_zeros(g, ink)) continue;  // nothing of the glyph in these eight
      auto* at = reinterpret_cast<__m256i*>(pixels + i);
      _mm256_storeu_si256(at, Blend8<kFine>(_mm256_loadu_si256(at), g, c));
    }
    if (rest == 0 || wideTail) continue;
    const __m128i g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + whole));
    auto* at = reinterpret_cast<int*>(pixels + whole);
    _mm256_maskstore_epi32(at, lanes, Blend8<kFine>(_mm256_maskload_epi32(at, lanes), g, c));
  }
}

OSTREL_AVX2 void BlendGlyphAvx2(const GlyphSpan& span, uint32_t colour, platform::GlyphLevels levels) {
  if (levels == platform::GlyphLevels::Gray65) Blend<true>(span, colour);
  else Blend<false>(span, colour);
}

}  // namespace

GlyphBlendFn Avx2GlyphBlend() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? BlendGlyphAvx2 : nullptr;
}

#else

GlyphBlendFn Avx2GlyphBlend() { return nullptr; }

#endif
