#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/MixKernels.h"

namespace platform {
namespace {
constexpr uint64_t kOne = uint64_t{1} << 32;

// One sample of channel ch of frame f, widened to 16 bits.
inline int32_t SampleAt(const uint8_t* ring, const AudioFormat& fmt, uint32_t f, uint32_t ch) {
  if (fmt.bitsPerSample == 8) return (static_cast<int32_t>(ring[f * fmt.channels + ch]) - 128) << 8;
  int16_t s;
  std::memcpy(&s, ring + (static_cast<size_t>(f) * fmt.channels + ch) * 2, 2);
  return s;
}
}  // namespace

uint32_t AudioMixer::FramesToNextNotificationLocked(uint32_t cap) const {
  uint64_t best = cap;
  for (const AudioBuffer* b : buffers_) {
    if (!b->playing_) continue;
    const uint32_t ba = b->format_.BlockAlign();
    for (const auto& n : b->notifications_) {
      const uint32_t target = n.offset / ba;
      uint64_t d = (target + b->ringFrames_ - b->frame_) % b->ringFrames_;
      if (d == 0) d = b->ringFrames_;
      const uint64_t need = d * kOne - b->frac_;
      best = std::min(best, (need + b->step_ - 1) / b->step_);
    }
  }
  return static_cast<uint32_t>(std::max<uint64_t>(best, 1));
}

void AudioMixer::MixBuffer(AudioBuffer& b, int32_t* acc, uint32_t frames,
                           std::vector<std::shared_ptr<AutoResetEvent>>& reached) {
  const AudioFormat& fmt = b.format_;
  const uint8_t* ring = b.ring_.data();
  const uint32_t ringFrames = b.ringFrames_;
  const int32_t gain = b.gain_;
  const uint32_t startFrame = b.frame_;
  // Frames of a span given out to a writer sound as silence.
  const uint32_t lockedFrom = b.locked_ ? b.lockedFrom_ : 0;
  const uint32_t lockedTo = b.locked_ ? b.lockedTo_ : 0;
  auto readable = [&](uint32_t f) { return f < lockedFrom || f >= lockedTo; };
  uint64_t advanced = 0;  // source frames the cursor moved
  uint32_t i = 0;

  if (b.step_ == kOne && fmt.bitsPerSample == 16 && fmt.channels == 2) {
    // The common case: already in the mix format, straight runs to the ring's end or to
    // the edge of a locked span.
    while (i < frames && b.playing_) {
      uint32_t run = std::min(frames - i, ringFrames - b.frame_);
      const bool silent = !readable(b.frame_);
      if (silent)
        run = std::min(run, lockedTo - b.frame_);
      else if (b.frame_ < lockedFrom)
        run = std::min(run, lockedFrom - b.frame_);
      if (!silent && gain != 0)
        AddSamples(acc + static_cast<size_t>(i) * 2,
                   reinterpret_cast<const int16_t*>(ring) + static_cast<size_t>(b.frame_) * 2, size_t{run} * 2, gain);
      i += run;
      advanced += run;
      b.frame_ += run;
      if (b.frame_ >= ringFrames) {
        b.frame_ = 0;
        if (!b.looping_) b.playing_ = false;
      }
    }
  } else {
    const int64_t gain64 = gain;
    for (; i < frames && b.playing_; ++i) {
      const uint32_t f0 = b.frame_;
      uint32_t f1 = f0 + 1;
      if (f1 >= ringFrames) f1 = b.looping_ ? 0 : f0;
      const int64_t w1 = b.frac_ >> 16;  // 16-bit interpolation weight
      const int64_t w0 = 65536 - w1;
      int32_t s[2] = {0, 0};
      for (uint32_t ch = 0; ch < fmt.channels; ++ch) {
        const int64_t a = readable(f0) ? SampleAt(ring, fmt, f0, ch) : 0;
        const int64_t c = w1 && readable(f1) ? SampleAt(ring, fmt, f1, ch) : 0;
        s[ch] = static_cast<int32_t>((a * w0 + c * w1) >> 16);
      }
      if (fmt.channels == 1) s[1] = s[0];
      acc[i * 2] += static_cast<int32_t>((s[0] * gain64) >> 16);
      acc[i * 2 + 1] += static_cast<int32_t>((s[1] * gain64) >> 16);
      const uint64_t pos = b.frac_ + b.step_;
      b.frac_ = static_cast<uint32_t>(pos & (kOne - 1));
      const uint64_t whole = pos >> 32;
      advanced += whole;
      uint64_t next = b.frame_ + whole;
      if (next >= ringFrames) {
        next %= ringFrames;
        if (!b.looping_) {
          b.playing_ = false;
          next = 0;
        }
      }
      b.frame_ = static_cast<uint32_t>(next);
    }
  }

  if (advanced == 0) return;
  const uint32_t ba = fmt.BlockAlign();
  for (const auto& n : b.notifications_) {
    const uint32_t target = n.offset / ba;
    uint64_t d = (target + ringFrames - startFrame) % ringFrames;
    if (d == 0) d = ringFrames;
    if (advanced >= d) reached.push_back(n.event);
  }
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
