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
    if (!reached.empty()) {
      // A worker that has not reached its first wait yet gets a short while.
      auto finish = [](const std::vector<std::shared_ptr<AutoResetEvent>>& events) {
        for (auto& e : events) e->WaitUntilTaken(e->EverWaited() ? 5000 : 100);
      };
      if (pipelined_) finish(pending_);
      for (auto& e : reached) e->Set();
      if (pipelined_)
        pending_ = reached;
      else
        finish(reached);
    }
    reached.clear();
    frames -= n;
  }
}

}  // namespace platform
