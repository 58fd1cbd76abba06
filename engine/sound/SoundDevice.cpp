/*
 * Keeps one audio device behind a static slot that callers reach through TheSoundDevice.
 * InitDirectSound records the window and opens the device, after which a primary format is
 * requested. ReleaseSoundDevice empties the slot.
 */
#include "engine/sound/SoundDevice.h"

#include "engine/sound/SoundBoxes.h"
#include "platform/sync/PeriodicTimer.h"

uint32_t SoundOwnerWindow = 0;

namespace {
std::unique_ptr<SoundDevice>& DeviceSlot() {
  static std::unique_ptr<SoundDevice> device = std::make_unique<SoundDevice>();
  return device;
}
}  // namespace

SoundDevice& TheSoundDevice() {
  auto& slot = DeviceSlot();
  // The static initializer runs only once, so after a release the slot stays null until it is
  // refilled here.
  if (!slot) slot = std::make_unique<SoundDevice>();
  return *slot;
}

void ReleaseSoundDevice() {
  DeviceSlot().reset();
  platform::ShutdownTimers();  // the fade timer thread, idle once the players are gone
}

SoundDevice::~SoundDevice() {
  primary_ = false;
  device_.reset();
}

bool SoundDevice::Create(uint32_t window) {
  if (window == 0) return false;
  std::unique_ptr<platform::AudioDevice> d = platform::OpenAudioDevice();
  if (!d) return false;
  primary_ = false;
  device_ = std::move(d);
  // The result is ignored on purpose: a refused format does not make Create fail.
  SetPrimaryFormat(2, 44100, 16);  // the mix runs in its own format if this fails
  return true;
}

bool SoundDevice::CreatePrimaryBuffer() {
  if (!device_) return false;
  primary_ = true;
  return true;
}

bool SoundDevice::SetPrimaryFormat(int32_t channels, uint32_t rate, uint32_t bits) {
  if (!CreatePrimaryBuffer()) return false;
  return device_->SetPrimaryFormat(channels, rate, bits);
}

bool InitDirectSound(uint32_t window) {
  if (window == 0) return false;
  SoundOwnerWindow = window;
  SoundDevice& sd = TheSoundDevice();
  // With a device already open, a repeated call only updates the window and reports success.
  if (sd.Device() || sd.Create(window)) return true;
  ShowSoundBox(DeviceFailedText(), DeviceFailedCaption());
  return false;
}
