#pragma once
// One looping source (whole seconds of 16-bit frames) added to a stereo sum at the mix
// rate by each of the resamplers compared: the mixer's former linear form, the speex
// resampler the mixer now uses, and libsamplerate's sinc converters, each behind the
// same glue (16-bit frames in, a rounded sum out).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StreamResampler {
 public:
  virtual ~StreamResampler() = default;
  // Adds frames output frames (stereo) to acc at full volume.
  virtual void Mix(int32_t* acc, uint32_t frames) = 0;
};

struct LoopingSource {
  std::vector<int16_t> samples;
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint32_t Frames() const { return static_cast<uint32_t>(samples.size() / channels); }
};

std::unique_ptr<StreamResampler> MakeLinearResampler(const LoopingSource& source);
std::unique_ptr<StreamResampler> MakeSpeexResampler(const LoopingSource& source, int quality);
// converter: SRC_SINC_FASTEST and so on. Null when built without libsamplerate.
std::unique_ptr<StreamResampler> MakeSamplerateResampler(const LoopingSource& source, int converter);
bool HaveSamplerate();
