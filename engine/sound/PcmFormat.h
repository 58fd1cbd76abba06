#pragma once
// The PCM format of a sound source, laid out like the PCM part of a WAVEFORMATEX.
#include <cstddef>
#include <cstdint>

struct PcmFormat {
  uint16_t formatTag = 1;  // PCM
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};
static_assert(sizeof(PcmFormat) == 16);
static_assert(offsetof(PcmFormat, formatTag) == 0);
static_assert(offsetof(PcmFormat, channels) == 2);
static_assert(offsetof(PcmFormat, rate) == 4);
static_assert(offsetof(PcmFormat, bytesPerSecond) == 8);
static_assert(offsetof(PcmFormat, blockAlign) == 12);
static_assert(offsetof(PcmFormat, bitsPerSample) == 14);
