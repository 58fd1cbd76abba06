#pragma once
// The mixer's inner loops: SSE2 forms and the plain forms they match bit for bit.
#include <cstddef>
#include <cstdint>

namespace platform {

// Unity gain in Q16.
inline constexpr int32_t kUnityGain = 65536;

// acc[k] += (src[k] * gain) >> 16 for k < n; gain 0 to kUnityGain.
void AddSamples(int32_t* acc, const int16_t* src, size_t n, int32_t gain);
void AddSamplesPlain(int32_t* acc, const int16_t* src, size_t n, int32_t gain);

// out[k] = acc[k] clamped to 16 bits.
void PackSamples(int16_t* out, const int32_t* acc, size_t n);
void PackSamplesPlain(int16_t* out, const int32_t* acc, size_t n);

}  // namespace platform
