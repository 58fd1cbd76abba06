/*
 * Samples button state through IsKeyDown, unpacks positions from message values and moves the
 * cursor by converting client to screen coordinates.
 */
#include "engine/core/Mouse.h"

#include "engine/core/DisplayMode.h"
#include "engine/core/KeyState.h"
#include "platform/Backend.h"
#include "platform/Keys.h"

std::unique_ptr<Mouse> TheMouse;

void Mouse::UpdateButtons() {
  using namespace platform;
  Middle = IsKeyDown(KeyMButton) ? 1 : 0;
  Left = IsKeyDown(KeyLButton) ? 1 : 0;
  Right = IsKeyDown(KeyRButton) ? 1 : 0;
  Ctrl = IsKeyDown(KeyControl) ? 1 : 0;
}

int Mouse::SetPos(WindowHandle, uint32_t lParam) {
  // The cast to 16 bits restores the sign: 0x0010FFFB gives X = -5 and Y = 16.
  X = static_cast<int16_t>(lParam & 0xFFFF);
  Y = static_cast<int16_t>(lParam >> 16);
  return 1;
}

bool SetCursorClientPos(WindowHandle, int x, int y) {
  platform::Backend* b = platform::CurrentBackend();
  // Without a backend nothing moves, yet the call still reports success.
  if (!b) return true;
  platform::Rect r = b->WindowScreenRect();
  // The frame border is not added, only the caption, as the screens were laid out with.
  if (TheDisplayMode && !TheDisplayMode->IsFullScreen) r.top += b->CaptionHeight();
  b->SetCursorScreenPos(r.left + x, r.top + y);
  return true;
}
