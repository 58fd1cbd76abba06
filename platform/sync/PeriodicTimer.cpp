/*
 * Runs callbacks at fixed periods, either on one shared background thread or, in manual mode,
 * inside RunDueTimers on the caller's thread. The free functions forward to a single TimerService,
 * whose mutex guards the timer list and all flags. Callbacks run with that mutex released, so they
 * may start or kill timers themselves. One condition variable wakes the timer thread when the list
 * changes and wakes Kill when a tick has ended.
 */
#include "platform/sync/PeriodicTimer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace platform {
namespace {
using SteadyClock = std::chrono::steady_clock;

// Held by shared pointer, so an entry killed during its own tick lives until the callback returns.
struct TimerEntry {
  uint32_t id = 0;
  uint32_t periodMs = 1;
  TimerCallback callback;
  SteadyClock::time_point due;  // timer thread
  uint32_t dueMs = 0;           // manual timers, on the platform clock
};

class TimerService {
 public:
  ~TimerService() { Shutdown(); }

  uint32_t Start(uint32_t periodMs, TimerCallback callback) {
    std::unique_lock<std::mutex> g(m_);
    // 0 means that no timer was started; NextId never hands it out.
    if (failStarts_ || !callback) return 0;
    auto e = std::make_shared<TimerEntry>();
    e->id = NextId();
    e->periodMs = std::max<uint32_t>(periodMs, 1);
    e->callback = std::move(callback);
    e->due = SteadyClock::now() + std::chrono::milliseconds(e->periodMs);
    if (manual_) e->dueMs = TimeMs() + e->periodMs;
    timers_.push_back(e);
    if (!manual_ && !threadRunning_) {
      if (thread_.joinable()) thread_.join();  // it has left its loop already
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        // The lock has been held since the push, so the last entry is still the one just added.
        timers_.pop_back();
        return 0;
      }
      threadRunning_ = true;
    }
    // The thread may be asleep until a later due time; waking it makes it look for the earliest
    // timer again.
    cv_.notify_all();
    return e->id;
  }

  void Kill(uint32_t id) {
    std::unique_lock<std::mutex> g(m_);
    std::erase_if(timers_, [id](const auto& e) { return e->id == id; });
    // Waiting here means no tick of this timer is still running once Kill returns. A callback that
    // kills its own timer must not wait, since it would wait for itself.
    if (inFlightThread_ != std::this_thread::get_id())
      cv_.wait(g, [&] { return inFlight_ != id; });
    cv_.notify_all();
  }

  void SetManual(bool manual) {
    // Timers do not survive a change of mode: all are dropped and the thread is ended first.
    Shutdown();
    std::lock_guard<std::mutex> g(m_);
    manual_ = manual;
  }

  void RunDue() {
    std::unique_lock<std::mutex> g(m_);
    if (!manual_) return;
    const uint32_t now = TimeMs();
    for (;;) {
      std::shared_ptr<TimerEntry> next;
      for (auto& e : timers_)
        if (static_cast<int32_t>(now - e->dueMs) >= 0 &&
            (!next || static_cast<int32_t>(e->dueMs - next->dueMs) < 0))
          next = e;
      if (!next) return;
      // Advances by one period only, so missed ticks are made up: after a jump of 35 ms a 10 ms
      // timer fires three times, in due order with the others.
      next->dueMs += next->periodMs;
      Fire(g, next);
    }
  }

  void FailStarts(bool fail) {
    std::lock_guard<std::mutex> g(m_);
    failStarts_ = fail;
  }

  void Shutdown() {
    std::unique_lock<std::mutex> g(m_);
    timers_.clear();
    stop_ = true;
    cv_.notify_all();
    // Joined with the lock released, because Run needs the lock to see stop_ and leave.
    std::thread t = std::move(thread_);
    g.unlock();
    if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
    g.lock();
    stop_ = false;
    threadRunning_ = false;
  }

 private:
  uint32_t NextId() {
    for (;;) {
      uint32_t id = nextId_++;
      if (id == 0) continue;
      bool used = std::any_of(timers_.begin(), timers_.end(), [id](const auto& e) { return e->id == id; });
      if (!used) return id;
    }
  }

  // Runs one tick with the lock released; Kill waits for it unless called from it.
  void Fire(std::unique_lock<std::mutex>& g, const std::shared_ptr<TimerEntry>& e) {
    inFlight_ = e->id;
    inFlightThread_ = std::this_thread::get_id();
    g.unlock();
    e->callback(e->id);
    g.lock();
    inFlight_ = 0;
    inFlightThread_ = std::thread::id();
    cv_.notify_all();
  }

  void Run() {
    std::unique_lock<std::mutex> g(m_);
    while (!stop_) {
      if (timers_.empty()) {
        // Cleared under the lock before leaving, so the next Start knows it must make a new
        // thread.
        threadRunning_ = false;
        return;
      }
      auto next = *std::min_element(timers_.begin(), timers_.end(),
                                    [](const auto& a, const auto& b) { return a->due < b->due; });
      const auto now = SteadyClock::now();
      if (now < next->due) {
        cv_.wait_until(g, next->due);
        // The wait may end early because the list changed, so the earliest timer is chosen afresh.
        continue;
      }
      next->due += std::chrono::milliseconds(next->periodMs);
      // With a period of 10, due at 100 and now 135, the next due time of 110 has passed and
      // becomes 145: one late tick instead of a burst.
      if (next->due < now) next->due = now + std::chrono::milliseconds(next->periodMs);  // skip missed ticks
      Fire(g, next);
    }
    threadRunning_ = false;
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::shared_ptr<TimerEntry>> timers_;
  uint32_t nextId_ = 1;
  uint32_t inFlight_ = 0;
  std::thread::id inFlightThread_;
  std::thread thread_;
  bool threadRunning_ = false;
  bool stop_ = false;
  bool manual_ = false;
  bool failStarts_ = false;
};

// Never destroyed: a music player held in a global may stop its fade while the program
// exits. Sessions end it with ShutdownTimers.
TimerService& Service() {
  static auto* service = new TimerService;
  return *service;
}
}  // namespace

uint32_t StartPeriodicTimer(uint32_t periodMs, TimerCallback callback) {
  return Service().Start(periodMs, std::move(callback));
}
void KillPeriodicTimer(uint32_t id) {
  if (id != 0) Service().Kill(id);
}
void SetManualTimers(bool manual) { Service().SetManual(manual); }
void RunDueTimers() { Service().RunDue(); }
void FailTimerStartsForTesting(bool fail) { Service().FailStarts(fail); }
void ShutdownTimers() { Service().Shutdown(); }

}  // namespace platform
