/*
 * Holds the process's one backend and routes message boxes, time and sleep to it, with plain
 * fallbacks when none is set.
 */
#include "platform/Backend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace platform {
namespace {
std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

// Takes ownership and destroys any backend set before, so pointers from CurrentBackend do not
// survive the call.
void SetBackend(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }
Backend* CurrentBackend() { return Slot().get(); }
void ClearBackend() { Slot().reset(); }

BoxResult ShowMessageBox(const std::string& textSjis, const std::string& captionSjis,
                         BoxButtons buttons, BoxIcon icon) {
  // Without a backend the text goes to standard error as UTF-8 and the answer is Ok, even for an
  // Ok/Cancel question.
  if (Backend* b = CurrentBackend()) return b->MessageBox(textSjis, captionSjis, buttons, icon);
  std::fprintf(stderr, "[%s] %s\n", SjisToUtf8(captionSjis).c_str(), SjisToUtf8(textSjis).c_str());
  return BoxResult::Ok;
}

uint32_t TimeMs() {
  if (Backend* b = CurrentBackend()) return b->TimeMs();
  using namespace std::chrono;
  // The cast wraps after 2^32 ms, about 49.7 days. Unsigned differences still hold: from
  // 0xFFFFFFF0 to 0x10 is 32 ms.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms) {
  // The backend's own clock may be virtual, so its sleep has to be used along with it.
  if (Backend* b = CurrentBackend()) return b->SleepMs(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
