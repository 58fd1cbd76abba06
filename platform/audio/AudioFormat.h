#pragma once
#include <cstdint>

namespace platform {

// The device always mixes to this format.
inline constexpr uint32_t kMixRate = 44100;
inline constexpr uint32_t kMixChannels = 2;

// The PCM format of one sound buffer: 1 or 2 channels of 8-bit unsigned or 16-bit
// signed samples.
struct AudioFormat {
  uint16_t channels = 2;
  uint32_t rate = kMixRate;
  uint16_t bitsPerSample = 16;

  uint32_t BlockAlign() const { return static_cast<uint32_t>(channels) * (bitsPerSample / 8); }
  bool IsSupported() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           rate >= 100 && rate <= 192000;
  }
};

// Volume of a buffer in hundredths of a decibel.
inline constexpr int32_t kVolumeMin = -10000;
inline constexpr int32_t kVolumeMax = 0;

}  // namespace platform
