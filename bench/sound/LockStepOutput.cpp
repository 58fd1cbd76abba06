/*
 * Mixes in pieces that reach no further than the next notification, then, with the mixer lock
 * released, sets every reached event and waits for each to be taken before mixing on.
 */
#include "LockStepOutput.h"

#include <time.h>

#include <algorithm>
#include <mutex>

#include "platform/audio/AudioMixer.h"

namespace {
int64_t CpuNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

int64_t ThreadCpuNs() { return CpuNs(CLOCK_THREAD_CPUTIME_ID); }
int64_t ProcessCpuNs() { return CpuNs(CLOCK_PROCESS_CPUTIME_ID); }

void LockStepOutput::Advance(uint32_t frames) {
  while (frames > 0) {
    uint32_t n;
    {
      std::lock_guard<std::mutex> g(mixer_->Mutex());
      n = std::min(frames, mixer_->FramesToNextNotificationLocked(frames));
      scratch_.resize(static_cast<size_t>(n) * 2);
      mixer_->MixLocked(scratch_.data(), n, reached_);
    }
    frames -= n;
    if (reached_.empty()) continue;
    for (auto& e : reached_) e->Set();
    const int64_t start = ThreadCpuNs();
    // An event nobody has waited on yet gets the shorter limit, 100 against 5000.
    for (auto& e : reached_) e->WaitUntilTaken(e->EverWaited() ? 5000 : 100);
    waitCpuNs_ += ThreadCpuNs() - start;
    reached_.clear();
  }
}
