#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Periodic timers, all ticking on one timer thread (as the system's multimedia timer
// does). The callback gets the timer's id.
using TimerCallback = std::function<void(uint32_t id)>;

// Starts a timer that fires every periodMs milliseconds (at least 1); 0 when it could
// not start.
uint32_t StartPeriodicTimer(uint32_t periodMs, TimerCallback callback);

// Ends the timer. When a tick of it is running on another thread, waits until that tick
// returns, so the caller may then free what the callback uses. From inside the tick
// itself it returns at once.
void KillPeriodicTimer(uint32_t id);

// Tests: with manual timers on, no timer thread runs; RunDueTimers fires, on the calling
// thread, every tick whose time on the platform clock (TimeMs) has come.
void SetManualTimers(bool manual);
void RunDueTimers();
// Tests: makes StartPeriodicTimer fail.
void FailTimerStartsForTesting(bool fail);

// Ends the timer thread after killing what is left (end of a session).
void ShutdownTimers();

}  // namespace platform
