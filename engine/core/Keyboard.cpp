/*
 * Scans the keys by priority, writing flags as it goes and returning at the first key that ends
 * the scan. While Page Up is held, for example, PageDown and the arrows keep whatever an earlier
 * scan left.
 */
#include "engine/core/Keyboard.h"

#include "engine/core/KeyState.h"
#include "engine/core/Mouse.h"
#include "platform/Keys.h"

std::unique_ptr<Keyboard> TheKeyboard;

bool Keyboard::Update() {
  using namespace platform;
  Mouse* mouse = TheMouse.get();

  if (IsKeyDown(KeyPrior)) {
    PageUp = 1;
    return true;
  }
  PageUp = 0;
  if (IsKeyDown(KeyNext)) {
    PageDown = 1;
    return true;
  }
  PageDown = 0;
  // Written both ways: a scan that gets here with Return up clears Left, even if a button sample
  // had just set it.
  if (mouse) mouse->Left = IsKeyDown(KeyReturn) ? 1 : 0;
  // The keypad's 4 and 6 count for the arrows but never end the scan.
  if (IsKeyDown(KeyLeft)) {
    Left = 1;
    return true;
  }
  Left = IsKeyDown(KeyNumpad4) ? 1 : 0;
  if (IsKeyDown(KeyRight)) {
    Right = 1;
    return true;
  }
  Right = IsKeyDown(KeyNumpad6) ? 1 : 0;
  if (IsKeyDown(KeyUp) || IsKeyDown(KeyNumpad8)) {
    Up = 1;
    return true;
  }
  Up = 0;
  if (IsKeyDown(KeyDown) || IsKeyDown(KeyNumpad2)) {
    Down = 1;
    return true;
  }
  Down = 0;
  if (IsKeyDown(KeyEscape) || IsKeyDown(KeyNumpad0)) {
    if (mouse) mouse->Right = 1;
    return true;
  }
  if (mouse) mouse->Right = 0;
  if (IsKeyDown(KeySpace)) {
    Space = 1;
    return true;
  }
  Space = 0;
  if (IsKeyDown(KeyF1)) {
    F1 = 1;
    return true;
  }
  F1 = 0;
  // Last in the order, so it needs no early return.
  F2 = IsKeyDown(KeyF2) ? 1 : 0;
  return true;
}
