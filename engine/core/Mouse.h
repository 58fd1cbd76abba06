#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"

// Mouse flags and position set by the window procedure. Left, Right and the wheel are
// cleared by the reader that acts on them; Ctrl is the held skip key.
class Mouse {
 public:
  // Samples the middle, left and right buttons and Ctrl, in this order.
  void UpdateButtons();
  // x and y from the low and high words of the message value, each a signed 16-bit
  // number (a captured mouse left of or above the window gives negative values).
  int SetPos(WindowHandle window, uint32_t lParam);

  uint8_t Wheel = 0;  // 255 forward, 1 backward, 0 none
  uint8_t Left = 0;
  uint8_t Right = 0;
  uint8_t Middle = 0;
  uint8_t Ctrl = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

extern std::unique_ptr<Mouse> TheMouse;

// Moves the cursor to the client position (x, y) of the window.
bool SetCursorClientPos(WindowHandle window, int x, int y);
