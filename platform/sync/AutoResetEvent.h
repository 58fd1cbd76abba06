#pragma once
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform {

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// An auto-reset event: Set wakes one waiter (or the next one to wait) and resets itself.
// A closed event makes every wait on it fail, so a worker blocked on it ends.
// Setting an event wakes only the threads that wait on it.
class AutoResetEvent {
 public:
  AutoResetEvent() = default;
  AutoResetEvent(const AutoResetEvent&) = delete;
  AutoResetEvent& operator=(const AutoResetEvent&) = delete;

  void Set();
  // Releases a thread that waits at this moment; with nobody waiting nothing stays set.
  void Pulse();
  void Close();
  bool IsClosed() const;

  // For drivers that must not run ahead of the thread they wake: waits until the event
  // has been taken and a thread waits on it again, or it is closed. False on time-out.
  bool WaitUntilTaken(uint32_t timeoutMs) const;
  // Whether any thread has ever waited on it.
  bool EverWaited() const;

 private:
  struct Waiter;
  friend int WaitForAny(std::initializer_list<AutoResetEvent*> events, uint32_t timeoutMs);
  void WakeWaitersAndUnlock(std::unique_lock<std::mutex>& g);
  void TellWatchers();

  bool signalled_ = false;
  bool closed_ = false;
  bool everWaited_ = false;
  std::vector<std::shared_ptr<Waiter>> waiters_;  // threads blocked in WaitForAny on it
  mutable int watchers_ = 0;                      // drivers blocked in WaitUntilTaken
  mutable std::condition_variable watched_;
};

inline constexpr int kWaitFailed = -1;
inline constexpr int kWaitTimeout = -2;

// Waits until one of the events is set and takes it: its index. kWaitFailed when one of
// them is closed (and none is set), kWaitTimeout after timeoutMs.
int WaitForAny(std::initializer_list<AutoResetEvent*> events, uint32_t timeoutMs = kWaitForever);

}  // namespace platform
