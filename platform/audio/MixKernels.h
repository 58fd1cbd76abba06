#pragma once
// The mixer's inner loops: SSE2 forms and the plain forms they match bit for bit.
#include <cstddef>
#include <cstdint>

namespace platform {

// Unity gain in Q16.
inline constexpr int32_t kUnityGain = 65536;

// acc[k] += src[k] * gain / 65536 rounded to nearest, halves away from zero (so a stream
// below full volume keeps no offset), for k < n; gain 0 to kUnityGain.
void AddSamples(int32_t* acc, const int16_t* src, size_t n, int32_t gain);
void AddSamplesPlain(int32_t* acc, const int16_t* src, size_t n, int32_t gain);

// The same for frames out of the resampler (channels 1 or 2, 16-bit scale): acc is
// stereo, a mono frame goes to both sides; each sample times gain / 65536 rounded to
// nearest, halves to even.
void AddFloatFrames(int32_t* acc, const float* src, size_t frames, uint32_t channels, int32_t gain);
void AddFloatFramesPlain(int32_t* acc, const float* src, size_t frames, uint32_t channels, int32_t gain);

// out[k] = acc[k] clamped to 16 bits.
void PackSamples(int16_t* out, const int32_t* acc, size_t n);
void PackSamplesPlain(int16_t* out, const int32_t* acc, size_t n);

// frames frames of a ring (channels 1 or 2, 8-bit unsigned or 16-bit signed) from frame
// first on: as 16-bit stereo, and as floats of the same scale with their own channels.
void WidenToStereo(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                   int16_t* out);
void SamplesToFloat(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                    float* out);
void SamplesToFloatPlain(const uint8_t* ring, uint32_t channels, uint32_t bits, uint32_t first, uint32_t frames,
                         float* out);

}  // namespace platform
