/*
 * Pulls 441 frames from the mixer every 10 ms on its own thread, so cursors advance and
 * notifications fire without an output device.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {

class RealtimeNullAudioDevice : public AudioDevice {
 public:
  RealtimeNullAudioDevice() {
    thread_ = std::thread([this] { Run(); });
  }
  ~RealtimeNullAudioDevice() override {
    stop_.store(true);
    // The thread must end before the base class releases mixer_, which Run uses.
    thread_.join();
  }

 private:
  void Run() {
    constexpr uint32_t kFrames = kMixRate / 100;  // 10 ms per pull
    std::vector<int16_t> out(kFrames * 2);
    auto next = std::chrono::steady_clock::now();
    while (!stop_.load()) {
      mixer_->Mix(out.data(), kFrames);
      // Deadlines follow a fixed schedule, so the time spent mixing does not add up as drift.
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
    }
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenRealtimeNullAudioDevice() {
  try {
    return std::make_unique<RealtimeNullAudioDevice>();
  } catch (const std::system_error&) {
    return nullptr;
  }
}

}  // namespace platform
