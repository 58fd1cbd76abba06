#include "platform/audio/ManualAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"

namespace platform {

void ManualAudioDevice::Advance(uint32_t frames) {
  std::vector<std::shared_ptr<AutoResetEvent>> reached;
  while (frames > 0) {
    uint32_t n;
    {
      std::lock_guard<std::mutex> g(mixer_->Mutex());
      n = std::min(frames, mixer_->FramesToNextNotificationLocked(frames));
      scratch_.resize(static_cast<size_t>(n) * 2);
      mixer_->MixLocked(scratch_.data(), n, reached);
    }
    if (capturing_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    for (auto& e : reached) e->Set();
    // A worker that has not reached its first wait yet gets a short while.
    for (auto& e : reached) e->WaitUntilTaken(e->EverWaited() ? 5000 : 100);
    reached.clear();
    frames -= n;
  }
}

}  // namespace platform
