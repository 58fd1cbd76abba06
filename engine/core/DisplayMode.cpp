#include "engine/core/DisplayMode.h"

#include "platform/Backend.h"

std::unique_ptr<DisplayMode> TheDisplayMode;

int DisplayMode::Toggle(WindowHandle) {
  // The backend turns the window into a borderless 800 x 600 screen and back into the
  // centred captioned window; a failed switch still counts as switched, as before.
  bool toFull = IsFullScreen == 0;
  if (platform::Backend* b = platform::CurrentBackend()) b->SetFullScreen(toFull);
  IsFullScreen = toFull ? 1 : 0;
  return 1;
}
