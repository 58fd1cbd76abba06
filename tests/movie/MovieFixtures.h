#pragma once
// Movies for the movie tests, made by FFmpeg's encoders at test time, and what tells
// their pictures and sounds apart.
#include <cstdint>
#include <span>
#include <vector>

namespace movietest {

inline constexpr uint32_t kRed = 0xE02020;
inline constexpr uint32_t kBlue = 0x2030E0;

// 320 x 240 at 25 pictures a second: red for the first half, blue after; a 440 Hz tone
// unless silent.
std::vector<uint8_t> RedThenBlue(int frames = 25, bool withSound = true, int width = 320, int height = 240);

// Whether a decoded colour is the one encoded, allowing for the colour conversions.
bool NearColour(uint32_t shown, uint32_t wanted);

// Upward zero crossings per second of the left channel of interleaved stereo, and its
// mean loudness.
double CrossingsPerSecond(std::span<const int16_t> stereo);
double Loudness(std::span<const int16_t> stereo);

}  // namespace movietest
