#include "platform/sync/AutoResetEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {
// One lock for all events keeps waiting on several of them simple; there are only a
// handful of events alive at a time (two per playing sound). Never destroyed: players
// held in globals may close their events while the program exits.
std::mutex& EventMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::condition_variable& EventChanged() {
  static auto* cv = new std::condition_variable;
  return *cv;
}
}  // namespace

void AutoResetEvent::Set() {
  {
    std::lock_guard<std::mutex> g(EventMutex());
    if (closed_) return;
    signalled_ = true;
  }
  EventChanged().notify_all();
}

void AutoResetEvent::Pulse() {
  {
    std::lock_guard<std::mutex> g(EventMutex());
    if (closed_ || waiters_ == 0) return;
    signalled_ = true;
  }
  EventChanged().notify_all();
}

void AutoResetEvent::Close() {
  {
    std::lock_guard<std::mutex> g(EventMutex());
    closed_ = true;
  }
  EventChanged().notify_all();
}

bool AutoResetEvent::IsClosed() const {
  std::lock_guard<std::mutex> g(EventMutex());
  return closed_;
}

bool AutoResetEvent::WaitUntilTaken(uint32_t timeoutMs) const {
  std::unique_lock<std::mutex> g(EventMutex());
  return EventChanged().wait_for(g, std::chrono::milliseconds(timeoutMs),
                                 [this] { return closed_ || (!signalled_ && waiters_ > 0); });
}

bool AutoResetEvent::EverWaited() const {
  std::lock_guard<std::mutex> g(EventMutex());
  return everWaited_;
}

int WaitForAny(std::initializer_list<AutoResetEvent*> events, uint32_t timeoutMs) {
  std::unique_lock<std::mutex> g(EventMutex());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int index = 0;
    for (AutoResetEvent* e : events) {
      if (e->signalled_) {
        e->signalled_ = false;
        return index;
      }
      ++index;
    }
    for (AutoResetEvent* e : events)
      if (e->closed_) return kWaitFailed;
    if (timeoutMs == 0) return kWaitTimeout;  // a poll does not count as waiting
    for (AutoResetEvent* e : events) {
      ++e->waiters_;
      e->everWaited_ = true;
    }
    EventChanged().notify_all();  // a driver may wait for a waiter
    bool timedOut = false;
    if (timeoutMs == kWaitForever)
      EventChanged().wait(g);
    else
      timedOut = EventChanged().wait_until(g, deadline) == std::cv_status::timeout;
    for (AutoResetEvent* e : events) --e->waiters_;
    if (timedOut) {
      index = 0;
      for (AutoResetEvent* e : events) {
        if (e->signalled_) {
          e->signalled_ = false;
          return index;
        }
        ++index;
      }
      return kWaitTimeout;
    }
  }
}

}  // namespace platform
