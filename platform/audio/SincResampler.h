#pragma once
#include <cstdint>

struct SpeexResamplerState_;

namespace platform {

// Converts one stream's frames to the mix rate with a windowed-sinc filter (the speex
// resampler). The filter's delay is taken out: output frame k is the input at time
// k * rate / kMixRate, so the first output frame after a reset is the first input frame.
// Not thread-safe; the mixer calls it under its lock.
class SincResampler {
 public:
  // Speex filters a ratio of small denominator (sources at 22,050 or 11,025 Hz) from a
  // table per phase, at a fraction of what other ratios cost, which interpolate their
  // filter between table entries: those rates get the longer filter. Either keeps every
  // image of a tone up to 10 kHz 85 dB or more below it.
  static int QualityFor(uint32_t rate);

  SincResampler(uint32_t channels, uint32_t rate) : SincResampler(channels, rate, QualityFor(rate)) {}
  // quality: speex's 0 to 10.
  SincResampler(uint32_t channels, uint32_t rate, int quality);
  ~SincResampler();
  SincResampler(const SincResampler&) = delete;
  SincResampler& operator=(const SincResampler&) = delete;

  bool IsReady() const { return state_ != nullptr; }
  // Forgets the history: the next input frame given is the stream's first.
  void Reset();
  // in: interleaved frames. Writes at most outFrames frames and returns their count;
  // *used receives the input frames taken. Frames not taken must be given again.
  uint32_t Process(const float* in, uint32_t inFrames, uint32_t* used, float* out, uint32_t outFrames);
  // Input frames past the play position that the filter reads before it can put out
  // the frame at that position.
  uint32_t Lookahead() const { return lookahead_; }

 private:
  SpeexResamplerState_* state_ = nullptr;
  uint32_t lookahead_ = 0;
};

}  // namespace platform
