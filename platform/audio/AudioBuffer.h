#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/SincResampler.h"
#include "platform/sync/AutoResetEvent.h"

namespace platform {

class AudioMixer;

// Signals event when the play cursor reaches byte offset of the ring, that is once every
// frame before that byte has played.
struct AudioNotification {
  uint32_t offset = 0;
  std::shared_ptr<AutoResetEvent> event;
};

// One secondary buffer: a ring of PCM bytes the device plays from its play cursor,
// mixed with the others. Every call is safe from any thread.
class AudioBuffer {
 public:
  AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t bytes);
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  const AudioFormat& Format() const { return format_; }
  // False when the buffer could not be set up to play at the mix rate.
  bool IsReady() const { return format_.rate == kMixRate || (resampler_ && resampler_->IsReady()); }
  uint32_t Size() const { return size_; }

  // Gives bytes [offset, offset + bytes) of the ring itself to write; empty when the span
  // is outside the ring or a span is already given out. Until Unlock the mixer plays
  // silence where the play cursor meets the span, so it never reads bytes being written.
  std::span<uint8_t> Lock(uint32_t offset, uint32_t bytes);
  bool Unlock();

  bool Play(bool looping);
  bool Stop();
  bool IsPlaying() const;
  bool SetCurrentPosition(uint32_t offset);
  uint32_t CurrentPosition() const;
  // Offsets must lie inside the ring.
  bool SetNotificationPositions(std::vector<AudioNotification> positions);
  // Hundredths of a decibel, kVolumeMin to kVolumeMax; other values are refused.
  bool SetVolume(int32_t volume);
  int32_t Volume() const;

 private:
  friend class AudioMixer;
  // With the mixer's lock: the play cursor jumps to frame and the stream starts afresh.
  void RestartAtLocked(uint32_t frame);
  std::shared_ptr<AudioMixer> mixer_;
  const AudioFormat format_;
  const uint32_t size_;
  const uint32_t ringFrames_;
  // Null for buffers at the mix rate, which are played frame for frame.
  const std::unique_ptr<SincResampler> resampler_;
  // Guarded by the mixer's lock.
  std::vector<uint8_t> ring_;  // its bytes inside a locked span belong to the locker
  uint32_t lockedFrom_ = 0;    // frames touched by the locked span: [from, to)
  uint32_t lockedTo_ = 0;
  bool locked_ = false;
  bool playing_ = false;
  bool looping_ = false;
  // The play cursor: frame_ + frac_ / kMixRate frames. Each output frame moves it by
  // rate / kMixRate exactly, in step with the resampler.
  uint32_t frame_ = 0;
  uint32_t frac_ = 0;
  uint32_t readFrame_ = 0;  // the next frame the resampler takes; past the end reads silence
  int32_t volume_ = 0;
  int32_t gain_ = 65536;  // Q16
  std::vector<AudioNotification> notifications_;
};

}  // namespace platform
