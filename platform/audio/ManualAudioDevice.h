#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// The device of the tests: nothing plays until Advance, which mixes the given number of
// frames and keeps them. At each notification it waits until the woken thread has done
// its work and waits again, so the captured stream does not depend on thread timing.
class ManualAudioDevice : public AudioDevice {
 public:
  ManualAudioDevice() = default;
  void Advance(uint32_t frames);
  // Interleaved stereo samples mixed so far.
  const std::vector<int16_t>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  void SetCapturing(bool on) { capturing_ = on; }

 private:
  std::vector<int16_t> captured_;
  std::vector<int16_t> scratch_;
  bool capturing_ = true;
};

}  // namespace platform
