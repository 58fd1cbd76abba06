#pragma once
#include <mutex>

namespace platform {

// The lock that serialises a sound buffer's users (game thread, worker, fade ticks).
// Not re-entrant: each holder takes it once.
using Lock = std::mutex;
using LockGuard = std::lock_guard<std::mutex>;

}  // namespace platform
