/*
 * Holds at most one std::thread, which counts as running until it is joined, even after its body
 * has returned.
 */
#include "platform/sync/Thread.h"

#include <atomic>
#include <system_error>

namespace platform {
namespace {
std::atomic<bool> failStarts{false};
}

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> body) {
  if (thread_.joinable() || failStarts.load()) return false;
  try {
    thread_ = std::thread(std::move(body));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool Thread::Join() {
  // A thread waiting for its own end would never finish.
  if (!thread_.joinable() || IsCurrent()) return false;
  thread_.join();
  return true;
}

void Thread::FailStartsForTesting(bool fail) { failStarts.store(fail); }

}  // namespace platform
