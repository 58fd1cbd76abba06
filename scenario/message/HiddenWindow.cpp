/*
 * Swaps the screen between the message window and the bare stage, with ScreenSnapshot holding the
 * covered picture in between and WindowHidden telling the callers which half is due.
 */
#include "scenario/message/HiddenWindow.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/ScreensOverStory.h"

namespace {
const Rect kWhole{0, 0, kScreenWidth, kScreenHeight};
}  // namespace

void HideWindow(Scenario& s) {
  DeleteVoice();
  DeleteSe(0);
  // Must come before Frame 0 is drawn over the back buffer, or the window would be missing from
  // the kept picture.
  TakeSnapshot(ScreenSnapshot);
  Need(BackBuffer, "BackBuffer").BltKeyed(FrameAt(0), 0, 0, &kWhole, nullptr, nullptr);
  Need(TheApp, "TheApp").DirtyRect = kWhole;
  s.WindowHidden = 1;
  Need(TheMouse, "TheMouse").Right = 0;
  Need(TheKeyboard, "TheKeyboard").Space = 0;
}

void ShowWindow(Scenario& s) {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  mouse.Right = mouse.Left = 0;
  Need(TheKeyboard, "TheKeyboard").Space = 0;
  RestoreScreenSnapshot();
  ScreenSnapshot.reset();
  Need(TheApp, "TheApp").DirtyRect = kWhole;
  s.WindowHidden = 0;
}
