#pragma once
// The benchmark's sound output. It mixes as fast as it can and, at each notification,
// waits until the woken worker has refilled its chunk and waits again, so the stream
// matches a real output's. A real output never waits for a worker (it plays on in real
// time), so the CPU time this thread spends in those waits is counted apart.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/sync/AutoResetEvent.h"

class LockStepOutput : public platform::AudioDevice {
 public:
  void Advance(uint32_t frames);
  // CPU time of the calling thread spent waiting for workers since the last reset.
  int64_t WaitCpuNs() const { return waitCpuNs_; }
  void ResetWaitCpu() { waitCpuNs_ = 0; }

 private:
  std::vector<int16_t> scratch_;
  std::vector<std::shared_ptr<platform::AutoResetEvent>> reached_;
  int64_t waitCpuNs_ = 0;
};

int64_t ThreadCpuNs();
int64_t ProcessCpuNs();
