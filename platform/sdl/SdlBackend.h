#pragma once
#include <memory>

#include "platform/Backend.h"

namespace platform {

// The real backend: an SDL2 window, its events, boxes and a steady clock. Null when
// SDL's video cannot start (one line on standard error says why).
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform
