#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace platform {

// The real backend: an SDL2 window, its events, boxes and a steady clock. Null when
// there is no display to show the window on (one line on standard error says why).
std::unique_ptr<Backend> MakeSdlBackend();

// SDL falls back to video drivers that show nothing (an off-screen one, a dummy one)
// when no display opens; a program started that way would run unseen and hold the
// single-instance name. True when `driver` is such a one and `requested` (the
// SDL_VIDEODRIVER setting, a comma-separated list, or empty) did not name it.
bool IsUnseenVideoDriver(const std::string& driver, const std::string& requested);

}  // namespace platform
