/*
 * Pulls a looping 16-bit source through interchangeable resamplers, each adding its stereo output
 * to the caller's 32-bit sum. The linear one reads the ring directly; the two filter-based ones
 * work block by block, copying a stretch of the loop to floats, converting it and moving their
 * read position on by only the frames consumed. Position and filter state carry over between Mix
 * calls, so consecutive pulls form one continuous stream. The source is held by reference and must
 * outlive its resampler.
 */
#include "BenchResamplers.h"

#include <algorithm>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/MixKernels.h"
#include "platform/audio/SincResampler.h"

#ifdef OSTREL_HAVE_SAMPLERATE
#include <samplerate.h>
#endif

namespace {
constexpr uint32_t kBlock = 1024;

// The mixer's former form: linear interpolation between neighbouring frames, the
// position in 32.32 fixed point, the weights in 16 bits.
class LinearResampler : public StreamResampler {
 public:
  // Source frames per output frame in 32.32: 22,050 Hz into a 44,100 Hz mix gives 0x80000000, half
  // a frame.
  explicit LinearResampler(const LoopingSource& s)
      : s_(s), step_((static_cast<uint64_t>(s.rate) << 32) / platform::kMixRate) {}
  void Mix(int32_t* acc, uint32_t frames) override {
    const uint32_t ringFrames = s_.Frames();
    const int16_t* ring = s_.samples.data();
    const uint32_t ch = s_.channels;
    for (uint32_t i = 0; i < frames; ++i) {
      const uint32_t f0 = frame_;
      // The last frame blends into the first, so the loop closes on itself; a ring of one frame
      // blends with itself.
      const uint32_t f1 = f0 + 1 >= ringFrames ? 0 : f0 + 1;
      const int64_t w1 = frac_ >> 16;
      // The weights sum to 65536, so the shifted result stays within 16 bits: a fraction of one
      // quarter gives 49152 and 16384.
      const int64_t w0 = 65536 - w1;
      int32_t v[2] = {0, 0};
      for (uint32_t c = 0; c < ch; ++c)
        v[c] = static_cast<int32_t>((ring[f0 * ch + c] * w0 + ring[f1 * ch + c] * w1) >> 16);
      if (ch == 1) v[1] = v[0];
      acc[i * 2] += v[0];
      acc[i * 2 + 1] += v[1];
      // Bits above the low 32 are whole frames to move on, more than one at a time when the source
      // rate is high enough.
      const uint64_t pos = frac_ + step_;
      frac_ = static_cast<uint32_t>(pos & 0xFFFFFFFFu);
      frame_ = static_cast<uint32_t>((frame_ + (pos >> 32)) % ringFrames);
    }
  }

 private:
  const LoopingSource& s_;
  const uint64_t step_;
  uint32_t frame_ = 0;
  uint32_t frac_ = 0;
};

// Reads the looping source as floats from a frame on.
void ReadLooping(const LoopingSource& s, uint32_t from, uint32_t frames, std::vector<float>& out) {
  out.resize(static_cast<size_t>(frames) * s.channels);
  const uint32_t ringFrames = s.Frames();
  size_t k = 0;
  for (uint32_t f = from % ringFrames, left = frames; left > 0;) {
    // Copies up to the ring's end, then goes on from frame 0: 25 frames from frame 90 of a
    // 100-frame ring go as 10 and 15.
    const uint32_t run = std::min(left, ringFrames - f);
    for (size_t i = 0; i < static_cast<size_t>(run) * s.channels; ++i)
      out[k++] = s.samples[static_cast<size_t>(f) * s.channels + i];
    left -= run;
    f = 0;
  }
}

class SpeexResampler : public StreamResampler {
 public:
  SpeexResampler(const LoopingSource& s, int quality) : s_(s), r_(s.channels, s.rate, quality) {}
  void Mix(int32_t* acc, uint32_t frames) override {
    for (uint32_t i = 0; i < frames;) {
      const uint32_t n = std::min(frames - i, kBlock);
      // The 3 spare frames cover the truncated division: 1,024 outputs at 22,050 Hz ask for 512 +
      // lookahead + 3. Input left unused is read again for the next block.
      const uint32_t need = static_cast<uint32_t>(uint64_t{n} * s_.rate / platform::kMixRate) + r_.Lookahead() + 3;
      ReadLooping(s_, read_, need, in_);
      out_.resize(static_cast<size_t>(n) * s_.channels);
      uint32_t used = 0;
      const uint32_t got = r_.Process(in_.data(), need, &used, out_.data(), n);
      // With no output i would stand still, so stop here and leave the rest of acc as it was.
      if (got == 0) return;
      platform::AddFloatFrames(acc + static_cast<size_t>(i) * 2, out_.data(), got, s_.channels, platform::kUnityGain);
      read_ = (read_ + used) % s_.Frames();
      i += got;
    }
  }

 private:
  const LoopingSource& s_;
  platform::SincResampler r_;
  uint32_t read_ = 0;
  std::vector<float> in_, out_;
};

#ifdef OSTREL_HAVE_SAMPLERATE
class SamplerateResampler : public StreamResampler {
 public:
  SamplerateResampler(const LoopingSource& s, int converter) : s_(s) {
    int err = 0;
    state_ = src_new(converter, s.channels, &err);
  }
  ~SamplerateResampler() override {
    if (state_) src_delete(state_);
  }
  bool Ok() const { return state_ != nullptr; }
  void Mix(int32_t* acc, uint32_t frames) override {
    for (uint32_t i = 0; i < frames;) {
      const uint32_t n = std::min(frames - i, kBlock);
      const uint32_t need = static_cast<uint32_t>(uint64_t{n} * s_.rate / platform::kMixRate) + 3;
      ReadLooping(s_, read_, need, in_);
      out_.resize(static_cast<size_t>(n) * s_.channels);
      SRC_DATA d{};
      d.data_in = in_.data();
      d.input_frames = need;
      d.data_out = out_.data();
      d.output_frames = n;
      // Output rate over input rate, the inverse of the linear step: 2.0 for 22,050 Hz.
      d.src_ratio = static_cast<double>(platform::kMixRate) / s_.rate;
      if (src_process(state_, &d) != 0) return;
      const auto got = static_cast<uint32_t>(d.output_frames_gen);
      platform::AddFloatFrames(acc + static_cast<size_t>(i) * 2, out_.data(), got, s_.channels, platform::kUnityGain);
      read_ = static_cast<uint32_t>((read_ + d.input_frames_used) % s_.Frames());
      i += got;
    }
  }

 private:
  const LoopingSource& s_;
  SRC_STATE* state_ = nullptr;
  uint32_t read_ = 0;
  std::vector<float> in_, out_;
};
#endif
}  // namespace

std::unique_ptr<StreamResampler> MakeLinearResampler(const LoopingSource& source) {
  return std::make_unique<LinearResampler>(source);
}

std::unique_ptr<StreamResampler> MakeSpeexResampler(const LoopingSource& source, int quality) {
  return std::make_unique<SpeexResampler>(source, quality);
}

std::unique_ptr<StreamResampler> MakeSamplerateResampler(const LoopingSource& source, int converter) {
#ifdef OSTREL_HAVE_SAMPLERATE
  auto r = std::make_unique<SamplerateResampler>(source, converter);
  // Null is also the answer when src_new refuses the converter; the destructor then has no state
  // to delete.
  if (r->Ok()) return r;
#else
  (void)source;
  (void)converter;
#endif
  return nullptr;
}

bool HaveSamplerate() {
#ifdef OSTREL_HAVE_SAMPLERATE
  return true;
#else
  return false;
#endif
}
