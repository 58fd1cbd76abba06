#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/MixKernels.h"

namespace platform {
namespace {
constexpr uint32_t kBlock = 1024;  // output frames per resampler call or widened run

// Frames from the cursor at frame to the notification at byte offset. A byte is reached
// once the cursor stands at or past it, so an offset inside a frame is reached when that
// frame has played. A whole ring when the cursor stands on it now.
uint32_t FramesToOffset(uint32_t frame, uint32_t offset, uint32_t blockAlign, uint32_t ringFrames) {
  const auto target = static_cast<uint32_t>((uint64_t{offset} + blockAlign - 1) / blockAlign % ringFrames);
  const uint32_t d = static_cast<uint32_t>((uint64_t{target} + ringFrames - frame) % ringFrames);
  return d == 0 ? ringFrames : d;
}

// Output frames until a cursor at frac / kMixRate past a frame has moved d frames on.
uint64_t OutputFramesFor(uint64_t d, uint32_t frac, uint32_t rate) {
  return (d * kMixRate - frac + rate - 1) / rate;
}
}  // namespace

uint32_t AudioMixer::RunAt(const AudioBuffer& b, uint32_t f, uint32_t max, bool* silent) {
  uint32_t run = std::min(max, b.ringFrames_ - f);
  *silent = b.locked_ && f >= b.lockedFrom_ && f < b.lockedTo_;
  if (*silent)
    run = std::min(run, b.lockedTo_ - f);
  else if (b.locked_ && f < b.lockedFrom_)
    run = std::min(run, b.lockedFrom_ - f);
  return run;
}

uint32_t AudioMixer::FramesToNextNotificationLocked(uint32_t cap) const {
  uint64_t best = cap;
  for (const AudioBuffer* b : buffers_) {
    if (!b->playing_ || b->ringFrames_ == 0) continue;
    for (const auto& n : b->notifications_) {
      const uint32_t d = FramesToOffset(b->frame_, n.offset, b->format_.BlockAlign(), b->ringFrames_);
      best = std::min(best, OutputFramesFor(d, b->frac_, b->format_.rate));
    }
  }
  return static_cast<uint32_t>(std::max<uint64_t>(best, 1));
}

uint64_t AudioMixer::MixAtMixRate(AudioBuffer& b, int32_t* acc, uint32_t frames) {
  const AudioFormat& fmt = b.format_;
  const bool mixFormat = fmt.bitsPerSample == 16 && fmt.channels == 2;
  uint64_t advanced = 0;
  uint32_t i = 0;
  while (i < frames && b.playing_) {
    bool silent = false;
    uint32_t run = RunAt(b, b.frame_, frames - i, &silent);
    if (!mixFormat) run = std::min(run, kBlock);
    if (!silent && b.gain_ != 0) {
      const int16_t* src;
      if (mixFormat) {
        src = reinterpret_cast<const int16_t*>(b.ring_.data()) + static_cast<size_t>(b.frame_) * 2;
      } else {
        wide_.resize(static_cast<size_t>(run) * 2);
        WidenToStereo(b.ring_.data(), fmt.channels, fmt.bitsPerSample, b.frame_, run, wide_.data());
        src = wide_.data();
      }
      AddSamples(acc + static_cast<size_t>(i) * 2, src, static_cast<size_t>(run) * 2, b.gain_);
    }
    i += run;
    advanced += run;
    b.frame_ += run;
    if (b.frame_ >= b.ringFrames_) {
      b.frame_ = 0;
      if (!b.looping_) b.playing_ = false;
    }
  }
  return advanced;
}

uint64_t AudioMixer::MixResampled(AudioBuffer& b, int32_t* acc, uint32_t frames) {
  const AudioFormat& fmt = b.format_;
  const uint32_t channels = fmt.channels;
  SincResampler& resampler = *b.resampler_;
  uint64_t advanced = 0;
  uint32_t i = 0;
  while (i < frames && b.playing_) {
    uint32_t n = std::min(frames - i, kBlock);
    if (!b.looping_)
      n = static_cast<uint32_t>(std::min<uint64_t>(n, OutputFramesFor(b.ringFrames_ - b.frame_, b.frac_, fmt.rate)));
    // Enough input for n frames and the filter's reach past the last of them; what it
    // does not take is read again next time.
    const uint32_t need =
        static_cast<uint32_t>((b.frac_ + uint64_t{n} * fmt.rate) / kMixRate) + resampler.Lookahead() + 2;
    in_.resize(static_cast<size_t>(need) * channels);
    out_.resize(static_cast<size_t>(n) * channels);

    // The input from the read position on: a looping ring wraps, past the end of one that
    // does not is silence.
    float* dst = in_.data();
    for (uint32_t k = 0, f = b.readFrame_; k < need;) {
      if (f >= b.ringFrames_) {
        if (!b.looping_) {
          std::fill(dst, in_.data() + in_.size(), 0.0f);
          break;
        }
        f %= b.ringFrames_;
      }
      bool silent = false;
      const uint32_t run = RunAt(b, f, need - k, &silent);
      if (silent)
        std::fill(dst, dst + static_cast<size_t>(run) * channels, 0.0f);
      else
        SamplesToFloat(b.ring_.data(), channels, fmt.bitsPerSample, f, run, dst);
      dst += static_cast<size_t>(run) * channels;
      k += run;
      f += run;
    }

    uint32_t used = 0;
    const uint32_t got = resampler.Process(in_.data(), need, &used, out_.data(), n);
    if (got == 0) break;  // a filter that gives nothing: the rest of this pull is silent
    if (b.gain_ != 0) AddFloatFrames(acc + static_cast<size_t>(i) * 2, out_.data(), got, channels, b.gain_);
    b.readFrame_ += used;
    if (b.looping_) b.readFrame_ %= b.ringFrames_;

    const uint64_t pos = b.frac_ + uint64_t{got} * fmt.rate;
    const uint64_t whole = pos / kMixRate;
    b.frac_ = static_cast<uint32_t>(pos % kMixRate);
    advanced += whole;
    const uint64_t next = b.frame_ + whole;
    if (next >= b.ringFrames_ && !b.looping_) {
      b.playing_ = false;
      b.RestartAtLocked(0);
    } else {
      b.frame_ = static_cast<uint32_t>(next % b.ringFrames_);
    }
    i += got;
  }
  return advanced;
}

void AudioMixer::MixBuffer(AudioBuffer& b, int32_t* acc, uint32_t frames,
                           std::vector<std::shared_ptr<AutoResetEvent>>& reached) {
  const uint32_t startFrame = b.frame_;
  const uint64_t advanced = b.resampler_ ? MixResampled(b, acc, frames) : MixAtMixRate(b, acc, frames);
  if (advanced == 0) return;
  for (const auto& n : b.notifications_)
    if (advanced >= FramesToOffset(startFrame, n.offset, b.format_.BlockAlign(), b.ringFrames_))
      reached.push_back(n.event);
}

void AudioMixer::MixLocked(int16_t* out, uint32_t frames,
                           std::vector<std::shared_ptr<AutoResetEvent>>& reached) {
  const size_t samples = static_cast<size_t>(frames) * 2;
  if (acc_.size() < samples) acc_.resize(samples);
  std::memset(acc_.data(), 0, samples * sizeof(int32_t));
  for (AudioBuffer* b : buffers_)
    if (b->playing_ && b->ringFrames_ > 0) MixBuffer(*b, acc_.data(), frames, reached);
  PackSamples(out, acc_.data(), samples);
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
  std::vector<std::shared_ptr<AutoResetEvent>> reached;
  {
    std::lock_guard<std::mutex> g(mutex_);
    MixLocked(out, frames, reached);
  }
  for (auto& e : reached) e->Set();
}

}  // namespace platform
