#pragma once
// The local date and time, as a saved game records it.
#include <cstdint>

namespace platform {

struct LocalDateTime {
  uint16_t Year = 0;
  uint16_t Month = 0;  // 1 to 12
  uint16_t Day = 0;    // of the month
  uint16_t Hour = 0;   // 0 to 23
  uint16_t Minute = 0;
};

// The time of the current backend (fixed by the test in headless sessions); the C
// library's local time when no backend is set.
LocalDateTime LocalTimeNow();
// The C library's local time.
LocalDateTime SystemLocalTime();

}  // namespace platform
