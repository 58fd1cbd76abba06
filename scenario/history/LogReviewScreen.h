#pragma once
// ModeLogReview: the message window shows an earlier entry of the history in place of the
// current message, one entry at a time; the player steps to older and newer entries
// (window buttons 5 and 6, the Left and Right keys, the wheel), hears an entry's voice
// again with a click elsewhere, and leaves with a right click or by stepping past the
// newest entry shown. Only the name plate and the window are redrawn.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "scenario/WindowButtons.h"

class LogReviewScreen {
 public:
  LogReviewScreen();
  void Tick(WindowHandle window);

  uint8_t State = 0;  // 0 Init, 1 EndInit, 2 Input, 3 BeginExit, 4 Exit
  // One more than the index of the entry shown: 1 is the oldest.
  int32_t ShownEntry = 0;
  Rect ButtonRects[kWindowButtonCount] = {};
  int32_t ButtonCells[kWindowButtonCount][3][2] = {};
  uint8_t HotButton = 0;  // 5 (older) or 6 (newer) under the pointer, else 0
  uint8_t PrevHotButton = 0;

 private:
  void Init();
  void Input();
  void Exit();
  // The shown entry in the window; the buttons for stepping in their looks: at the first
  // drawing the older button pressed, later the hot one.
  void DrawEntry(bool first);
  void DrawButton(int n, int32_t cellY, bool restore);
  void StepOlder();
  void StepNewer();
  void ReplayVoice();
};

// Made when the mode becomes current, deleted in the first frame of another mode.
extern std::unique_ptr<LogReviewScreen> TheLogReviewScreen;
