#pragma once
#include <functional>
#include <thread>

namespace platform {

// A joinable thread whose start can fail without throwing.
class Thread {
 public:
  Thread() = default;
  ~Thread();  // joins a thread still running
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // False when the system could not start the thread.
  bool Start(std::function<void()> body);
  bool IsRunning() const { return thread_.joinable(); }
  bool IsCurrent() const { return thread_.get_id() == std::this_thread::get_id(); }
  // Waits for the thread's end; false when there is none or it is the caller itself.
  bool Join();

  // Lets tests make every following start fail, as when the system runs out of threads.
  static void FailStartsForTesting(bool fail);

 private:
  std::thread thread_;
};

}  // namespace platform
