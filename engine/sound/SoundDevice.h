#pragma once
// The one sound output of the program, made when the main window is created.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"

class SoundDevice {
 public:
  SoundDevice() = default;
  virtual ~SoundDevice();  // releases the primary format, then the device
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // window: the main window's id (WindowHandle::Id).
  bool Create(uint32_t window);
  bool CreatePrimaryBuffer();
  bool SetPrimaryFormat(int32_t channels, uint32_t rate, uint32_t bits);

  platform::AudioDevice* Device() const { return device_.get(); }

 private:
  std::unique_ptr<platform::AudioDevice> device_;
  bool primary_ = false;
};

// Lives for the whole program; null device until InitDirectSound succeeds.
SoundDevice& TheSoundDevice();
// Ends the session's device and fade timers (players must be gone first); the next
// InitDirectSound opens a new device.
void ReleaseSoundDevice();

// The owner of the sound error boxes, set by InitDirectSound.
extern uint32_t SoundOwnerWindow;

// Opens the device for the main window; on failure shows "DirectSound初期化失敗" and the
// program runs silent. window 0 (no window): false, nothing shown.
bool InitDirectSound(uint32_t window);
