#pragma once
#include <cstdint>

namespace platform {

// Millisecond clock and sleep of the current backend (virtual in headless
// sessions); a steady clock and a real sleep when no backend is set.
uint32_t TimeMs();
void SleepMs(uint32_t ms);

}  // namespace platform
