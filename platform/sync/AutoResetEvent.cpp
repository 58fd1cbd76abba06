#include "platform/sync/AutoResetEvent.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace platform {

// One blocked WaitForAny: it sleeps on its own condition, so a Set wakes no other thread.
// Shared, so that a setter may wake it after letting go of the lock.
struct AutoResetEvent::Waiter {
  std::condition_variable wake;
};

namespace {
// One lock for all events keeps waiting on several of them simple; there are only a
// handful of events alive at a time (two per playing sound). Never destroyed: players
// held in globals may close their events while the program exits.
std::mutex& EventMutex() {
  static auto* m = new std::mutex;
  return *m;
}
}  // namespace

void AutoResetEvent::WakeWaitersAndUnlock(std::unique_lock<std::mutex>& g) {
  // Usually one waiter; woken outside the lock so it does not block on it at once.
  if (waiters_.empty()) return;
  if (waiters_.size() == 1) {
    std::shared_ptr<Waiter> w = waiters_.front();
    g.unlock();
    w->wake.notify_one();
    return;
  }
  std::vector<std::shared_ptr<Waiter>> all = waiters_;
  g.unlock();
  for (auto& w : all) w->wake.notify_one();
}

void AutoResetEvent::TellWatchers() {
  if (watchers_ > 0) watched_.notify_all();
}

void AutoResetEvent::Set() {
  std::unique_lock<std::mutex> g(EventMutex());
  if (closed_) return;
  signalled_ = true;
  WakeWaitersAndUnlock(g);
}

void AutoResetEvent::Pulse() {
  std::unique_lock<std::mutex> g(EventMutex());
  if (closed_ || waiters_.empty()) return;
  signalled_ = true;
  WakeWaitersAndUnlock(g);
}

void AutoResetEvent::Close() {
  std::unique_lock<std::mutex> g(EventMutex());
  closed_ = true;
  TellWatchers();
  WakeWaitersAndUnlock(g);
}

bool AutoResetEvent::IsClosed() const {
  std::lock_guard<std::mutex> g(EventMutex());
  return closed_;
}

bool AutoResetEvent::WaitUntilTaken(uint32_t timeoutMs) const {
  std::unique_lock<std::mutex> g(EventMutex());
  ++watchers_;
  const bool done = watched_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                                      [this] { return closed_ || (!signalled_ && !waiters_.empty()); });
  --watchers_;
  return done;
}

bool AutoResetEvent::EverWaited() const {
  std::lock_guard<std::mutex> g(EventMutex());
  return everWaited_;
}

int WaitForAny(std::initializer_list<AutoResetEvent*> events, uint32_t timeoutMs) {
  std::unique_lock<std::mutex> g(EventMutex());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto take = [&]() -> int {
    int index = 0;
    for (AutoResetEvent* e : events) {
      if (e->signalled_) {
        e->signalled_ = false;
        if (!e->waiters_.empty()) e->TellWatchers();  // another thread still waits on it
        return index;
      }
      ++index;
    }
    return kWaitTimeout;
  };
  auto ready = [&] {
    for (AutoResetEvent* e : events)
      if (e->signalled_ || e->closed_) return true;
    return false;
  };
  std::shared_ptr<AutoResetEvent::Waiter> self;
  for (;;) {
    const int taken = take();
    if (taken != kWaitTimeout) return taken;
    for (AutoResetEvent* e : events)
      if (e->closed_) return kWaitFailed;
    if (timeoutMs == 0) return kWaitTimeout;  // a poll does not count as waiting
    if (!self) self = std::make_shared<AutoResetEvent::Waiter>();
    bool watched = false;
    for (AutoResetEvent* e : events) {
      e->waiters_.push_back(self);
      e->everWaited_ = true;
      watched = watched || e->watchers_ > 0;
    }
    if (watched) {
      // A driver waits for this wait; told outside the lock so it does not block on it.
      g.unlock();
      for (AutoResetEvent* e : events) e->watched_.notify_all();
      g.lock();
    }
    bool timedOut = false;
    if (!ready()) {
      if (timeoutMs == kWaitForever)
        self->wake.wait(g);
      else
        timedOut = self->wake.wait_until(g, deadline) == std::cv_status::timeout;
    }
    for (AutoResetEvent* e : events) {
      auto it = std::find(e->waiters_.begin(), e->waiters_.end(), self);
      if (it != e->waiters_.end()) e->waiters_.erase(it);
    }
    if (timedOut) return take();
  }
}

}  // namespace platform
