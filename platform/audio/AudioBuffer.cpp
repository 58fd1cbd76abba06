/*
 * Holds the state of one ring buffer and changes it under the mixer's lock, which the mixing code
 * also holds while it reads the ring and moves the cursor. Callers fill the ring through a Lock
 * and Unlock pair; the other setters change state that the next mix picks up. A buffer joins the
 * mixer's list when built and leaves it when destroyed.
 */
#include "platform/audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {
// Hundredths of a decibel become a Q16 factor, 65536 * 10^(volume / 2000): 0 gives 65536 and -2000
// gives 6554. Without the floor test, -10000 would round to 1 instead of 0.
int32_t GainOf(int32_t volume) {
  if (volume <= kVolumeMin) return 0;  // the floor is silence
  return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}
}  // namespace

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t bytes)
    : mixer_(std::move(mixer)),
      format_(format),
      size_(bytes),
      ringFrames_(bytes / format.BlockAlign()),
      resampler_(format.rate != kMixRate ? std::make_unique<SincResampler>(format.channels, format.rate) : nullptr),
      ring_(bytes, format.bitsPerSample == 8 ? 0x80 : 0x00) {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  mixer_->buffers_.push_back(this);
}

// The list holds raw pointers, so this one must go before the members do; mixer_ still keeps the
// mutex alive here.
AudioBuffer::~AudioBuffer() {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  std::erase(mixer_->buffers_, this);
}

std::span<uint8_t> AudioBuffer::Lock(uint32_t offset, uint32_t bytes) {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  // Testing offset first keeps size_ - offset from wrapping below zero.
  if (locked_ || bytes == 0 || offset > size_ || bytes > size_ - offset) return {};
  const uint32_t align = format_.BlockAlign();
  lockedFrom_ = offset / align;
  // Rounded up so that a partly covered last frame counts: with 4-byte frames, offset 6 and 4
  // bytes give frames [1, 3).
  lockedTo_ = static_cast<uint32_t>((uint64_t{offset} + bytes + align - 1) / align);
  locked_ = true;
  return {ring_.data() + offset, bytes};
}

bool AudioBuffer::Unlock() {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  if (!locked_) return false;
  locked_ = false;  // the mixer takes this lock before it reads the bytes
  return true;
}

bool AudioBuffer::Play(bool looping) {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  // The cursor stays where it is, so playing resumes where Stop left it.
  playing_ = true;
  looping_ = looping;
  return true;
}

bool AudioBuffer::Stop() {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  playing_ = false;
  return true;
}

bool AudioBuffer::IsPlaying() const {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  return playing_;
}

bool AudioBuffer::SetCurrentPosition(uint32_t offset) {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  if (offset >= size_) return false;
  // An offset inside a frame is rounded down to that frame's start.
  RestartAtLocked(offset / format_.BlockAlign());
  return true;
}

void AudioBuffer::RestartAtLocked(uint32_t frame) {
  frame_ = frame;
  frac_ = 0;
  readFrame_ = frame;
  if (resampler_) resampler_->Reset();  // the history before the jump does not belong here
}

uint32_t AudioBuffer::CurrentPosition() const {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  return frame_ * format_.BlockAlign();
}

bool AudioBuffer::SetNotificationPositions(std::vector<AudioNotification> positions) {
  for (const auto& n : positions)
    if (n.offset >= size_ || !n.event) return false;
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  if (playing_) return false;
  notifications_ = std::move(positions);
  return true;
}

bool AudioBuffer::SetVolume(int32_t volume) {
  if (volume < kVolumeMin || volume > kVolumeMax) return false;
  const int32_t gain = GainOf(volume);
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  volume_ = volume;
  gain_ = gain;
  return true;
}

int32_t AudioBuffer::Volume() const {
  std::lock_guard<std::mutex> g(mixer_->mutex_);
  return volume_;
}

}  // namespace platform
