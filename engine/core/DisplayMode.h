#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"

// Switches the window between its centred captioned form and an 800 x 600 full screen.
// The persistent choice is ConfigData's FullScreen, which the callers keep in step.
class DisplayMode {
 public:
  // Switches to the other form; always 1.
  int Toggle(WindowHandle window);

  uint8_t IsFullScreen = 0;
};

extern std::unique_ptr<DisplayMode> TheDisplayMode;
