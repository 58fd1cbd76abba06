#include "platform/audio/MixKernels.h"

#include <algorithm>

#include <emmintrin.h>

namespace platform {

void AddSamplesPlain(int32_t* acc, const int16_t* src, size_t n, int32_t gain) {
  if (gain == kUnityGain) {
    for (size_t k = 0; k < n; ++k) acc[k] += src[k];
    return;
  }
  for (size_t k = 0; k < n; ++k) acc[k] += static_cast<int32_t>((src[k] * static_cast<int64_t>(gain)) >> 16);
}

void AddSamples(int32_t* acc, const int16_t* src, size_t n, int32_t gain) {
  size_t k = 0;
  if (gain == kUnityGain) {
    for (; k + 8 <= n; k += 8) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
      // Widen by placing each sample in the high half and shifting it down with its sign.
      const __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(s, s), 16);
      const __m128i hi = _mm_srai_epi32(_mm_unpackhi_epi16(s, s), 16);
      auto* a = reinterpret_cast<__m128i*>(acc + k);
      _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), lo));
      _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), hi));
    }
  } else if (gain >= 0 && gain < kUnityGain) {
    // (s * g) >> 16 for an unsigned 16-bit g is the signed high half of s * (int16)g,
    // plus s when g has its top bit set (the signed view is then g - 65536).
    const __m128i g = _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(gain)));
    const bool top = gain >= 0x8000;
    for (; k + 8 <= n; k += 8) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
      __m128i v = _mm_mulhi_epi16(s, g);
      if (top) v = _mm_add_epi16(v, s);  // the true value fits 16 bits, so the wrap is exact
      const __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
      const __m128i hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
      auto* a = reinterpret_cast<__m128i*>(acc + k);
      _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), lo));
      _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), hi));
    }
  }
  AddSamplesPlain(acc + k, src + k, n - k, gain);
}

void PackSamplesPlain(int16_t* out, const int32_t* acc, size_t n) {
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<int16_t>(std::clamp<int32_t>(acc[k], -32768, 32767));
}

void PackSamples(int16_t* out, const int32_t* acc, size_t n) {
  size_t k = 0;
  // The saturating pack is the same as clamping each sum to 16 bits.
  for (; k + 8 <= n; k += 8) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + k));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + k + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packs_epi32(lo, hi));
  }
  PackSamplesPlain(out + k, acc + k, n - k);
}

}  // namespace platform
