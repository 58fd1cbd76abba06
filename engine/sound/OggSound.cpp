#include "engine/sound/OggSound.h"

#include <cmath>
#include <new>

#include "engine/sound/SoundBoxes.h"
#include "engine/sound/SoundDevice.h"
#include "platform/sync/Lock.h"

OggSound::OggSound() : source_(std::make_unique<OggFile>()) {}

OggSound::~OggSound() {
  OggSound::Stop();
  buffer_.reset();  // ends the worker before the source it reads goes
  source_.reset();
}

bool OggSound::Stop() {
  if (!HasCreatedBuffer() || !buffer_->IsPlaying()) return true;
  return buffer_->Stop();
}

bool OggSound::Play(int32_t loops) {
  if (!HasCreatedBuffer() || !source_->IsOpen()) return false;
  {
    platform::LockGuard g(buffer_->GetLock());  // the worker reads the loop count
    source_->SetLoopCount(loops);
  }
  return buffer_->Play();
}

int32_t OggSound::PercentToVolume(int32_t percent) {
  // Zero and below are silence (a negative percent would have no logarithm).
  if (percent <= 0) return -10000;
  return static_cast<int32_t>(std::trunc(std::log10(percent * 0.01) * 20.0 * 100.0));
}

bool OggSound::SetVolume(int32_t percent) {
  if (HasCreatedBuffer()) buffer_->SetVolume(PercentToVolume(percent));
  return true;
}

bool OggSound::Prepare() { return true; }

bool OggSound::OggOpen(const char* path) {
  const std::string shown = path ? path : "";
  if (!source_->Open(path)) {
    ShowSoundBox(CannotOpenText(shown), OggOpenCaption());
    return false;
  }
  platform::AudioDevice* device = TheSoundDevice().Device();
  if (!device) return false;  // no sound at all: quietly
  if (!buffer_) {
    buffer_.reset(new (std::nothrow) SoundBuffer);
    if (!buffer_) {
      ShowSoundBox(NoSoundBufferText(shown), OggOpenCaption());
      return false;
    }
  }
  if (!buffer_->Create(device, source_.get())) {
    ShowSoundBox(NoSoundBufferText(shown), OggOpenCaption());
    return false;
  }
  return true;
}

int32_t OggSound::Slot5(uint32_t, uint32_t) { return 0; }

// The worker decodes from the same decoder, so ask it under the buffer's lock.
double OggSound::GetTotalTime() {
  if (!buffer_) return source_->GetTimeTotal();
  platform::LockGuard g(buffer_->GetLock());
  return source_->GetTimeTotal();
}

double OggSound::GetCurrentTime() {
  if (!buffer_) return source_->GetTimeTell();
  platform::LockGuard g(buffer_->GetLock());
  return source_->GetTimeTell();
}
