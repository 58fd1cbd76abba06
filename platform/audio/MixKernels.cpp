#include "platform/audio/MixKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

namespace platform {
namespace {
// p / 65536 rounded to nearest, halves away from zero: a negative p takes one less so
// that its halves round down as the positive ones round up.
inline int32_t RoundQ16(int64_t p) { return static_cast<int32_t>((p + 0x8000 + (p < 0 ? -1 : 0)) >> 16); }

// The same on four 32-bit products.
inline __m128i RoundQ16x4(__m128i p) {
  const __m128i half = _mm_set1_epi32(0x8000);
  return _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(p, half), _mm_srai_epi32(p, 31)), 16);
}

inline int16_t SampleAt(const uint8_t* ring, uint32_t bits, size_t index) {
  if (bits == 8) return static_cast<int16_t>((static_cast<int32_t>(ring[index]) - 128) * 256);
  int16_t s;
  std::memcpy(&s, ring + index * 2, 2);
  return s;
}
}  // namespace

void AddSamplesPlain(int32_t* acc, const int16_t* src, size_t n, int32_t gain) {
  if (gain == kUnityGain) {
    for (size_t k = 0; k < n; ++k) acc[k] += src[k];
    return;
  }
  for (size_t k = 0; k < n; ++k) acc[k] += RoundQ16(src[k] * static_cast<int64_t>(gain));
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
    // The full products s * g from the low and high halves of s times g read as signed,
    // plus s * 65536 when g has its top bit set (the signed view is then g - 65536).
    const __m128i g = _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(gain)));
    const bool top = gain >= 0x8000;
    const __m128i zero = _mm_setzero_si128();
    for (; k + 8 <= n; k += 8) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
      const __m128i low = _mm_mullo_epi16(s, g);
      const __m128i high = _mm_mulhi_epi16(s, g);
      __m128i p0 = _mm_unpacklo_epi16(low, high);
      __m128i p1 = _mm_unpackhi_epi16(low, high);
      if (top) {
        p0 = _mm_add_epi32(p0, _mm_unpacklo_epi16(zero, s));
        p1 = _mm_add_epi32(p1, _mm_unpackhi_epi16(zero, s));
      }
      auto* a = reinterpret_cast<__m128i*>(acc + k);
      _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), RoundQ16x4(p0)));
      _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), RoundQ16x4(p1)));
    }
  }
  AddSamplesPlain(acc + k, src + k, n - k, gain);
}

void AddFloatFramesPlain(int32_t* acc, const float* src, size_t frames, uint32_t channels, int32_t gain) {
  const float g = static_cast<float>(gain) / static_cast<float>(kUnityGain);
  if (channels == 2) {
    for (size_t k = 0; k < frames * 2; ++k) acc[k] += static_cast<int32_t>(std::nearbyint(src[k] * g));
    return;
  }
  for (size_t k = 0; k < frames; ++k) {
    const auto v = static_cast<int32_t>(std::nearbyint(src[k] * g));
    acc[k * 2] += v;
    acc[k * 2 + 1] += v;
  }
}

void AddFloatFrames(int32_t* acc, const float* src, size_t frames, uint32_t channels, int32_t gain) {
  // The conversion rounds as the processor is set, to nearest and halves to even.
  const __m128 g = _mm_set1_ps(static_cast<float>(gain) / static_cast<float>(kUnityGain));
  size_t k = 0;
  if (channels == 2) {
    for (; k + 4 <= frames * 2; k += 4) {
      const __m128i v = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(src + k), g));
      auto* a = reinterpret_cast<__m128i*>(acc + k);
      _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), v));
    }
    AddFloatFramesPlain(acc + k, src + k, (frames * 2 - k) / 2, 2, gain);
    return;
  }
  for (; k + 4 <= frames; k += 4) {
    const __m128i v = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(src + k), g));
    auto* a = reinterpret_cast<__m128i*>(acc + k * 2);
    _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), _mm_unpacklo_epi32(v, v)));
    _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), _mm_unpackhi_epi32(v, v)));
  }
  AddFloatFramesPlain(acc + k * 2, src + k, frames - k, 1, gain);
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

void WidenToStereo(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                   int16_t* out) {
  const size_t base = static_cast<size_t>(first) * channels;
  for (size_t k = 0; k < frames; ++k) {
    const int16_t l = SampleAt(ring, bits, base + k * channels);
    out[k * 2] = l;
    out[k * 2 + 1] = channels == 2 ? SampleAt(ring, bits, base + k * 2 + 1) : l;
  }
}

void SamplesToFloatPlain(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                         float* out) {
  const size_t base = static_cast<size_t>(first) * channels;
  const size_t n = static_cast<size_t>(frames) * channels;
  for (size_t k = 0; k < n; ++k) out[k] = SampleAt(ring, bits, base + k);
}

void SamplesToFloat(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                    float* out) {
  const size_t n = static_cast<size_t>(frames) * channels;
  size_t k = 0;
  if (bits == 16) {
    const auto* src = ring + static_cast<size_t>(first) * channels * 2;
    for (; k + 8 <= n; k += 8) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k * 2));
      _mm_storeu_ps(out + k, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(s, s), 16)));
      _mm_storeu_ps(out + k + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(s, s), 16)));
    }
  }
  // The rest, and 8-bit rings: the plain form from the first sample not yet done.
  const size_t done = k;
  const size_t base = static_cast<size_t>(first) * channels + done;
  for (; k < n; ++k) out[k] = SampleAt(ring, bits, base + (k - done));
}

}  // namespace platform
