#pragma once
// How a player starts the story in a headless program on the sample game: Ctrl held
// through the notices and the title's intro, then a click on new game. Shared by the
// end-to-end run and the tool that gives the real-window check its reference picture.
#include <cstdint>
#include <utility>

#include "engine/core/App.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/support/Session.h"

namespace testing_support {

// Where the player points to choose new game: inside the item, clear of the window's
// buttons, so the message window opens without a hover look.
inline std::pair<int, int> NewGamePoint() {
  const Rect r = TitleLayoutOf(TheScenarioValues().Id).ItemRects[TitleScreen::kNewGame - 1];
  return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

// Ctrl goes down once and is held (the window repeats it) until the title takes input.
// False when the title was not reached within the frames.
inline bool CtrlThroughTheNotices(Session& s, int maxFrames = 600) {
  s.Backend().SetKeyRepeat(true);
  s.PressKey(platform::KeyControl);
  const bool reached = s.TickUntil(
      [] { return TheApp->AppMode == ModeTitle && TheApp->Modes.ScreenState(ModeTitle) == TitleScreen::kInput; },
      maxFrames);
  s.ReleaseKey(platform::KeyControl);
  s.Tick(1);
  return reached;
}

// The pointer onto new game and a click, held down for one frame as a hand does; then
// the frames run until the story shows its first message. False when it never does.
// From here on each frame takes 16 ms as a real one does, so the story's transitions,
// which do not sleep between frames, reach their end.
inline bool StartNewGame(Session& s, int maxFrames = 1000) {
  s.Backend().SetFrameCost(16);
  const auto [x, y] = NewGamePoint();
  s.MoveMouse(x, y);
  s.Tick(1);
  s.Backend().MouseDown(x, y, platform::KeyLButton);
  s.Tick(1);
  s.Backend().MouseUp(x, y, platform::KeyLButton);
  return s.TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState >= 2; }, maxFrames);
}

// A player's click: the pointer comes to rest on the spot for a frame, then the button
// goes down for a frame and up for one.
inline void RestAndClick(Session& s, int x, int y) {
  s.MoveMouse(x, y);
  s.Tick(1);
  s.Backend().MouseDown(x, y, platform::KeyLButton);
  s.Tick(1);
  s.Backend().MouseUp(x, y, platform::KeyLButton);
  s.Tick(1);
}

// What a player clicks to go on: the first option of a choice, the right button on the
// backlog to leave it, else where new game was, as a hand does, down for a frame and up
// for one.
inline void ClickToGoOn(Session& s) {
  if (TheApp->AppMode == ModeChoice && TheScenario->SubState == 1) {
    const Rect& option = TheScenario->ChoiceRects[0];
    RestAndClick(s, (option.left + option.right) / 2, (option.top + option.bottom) / 2);
    return;
  }
  const bool backlog = TheApp->AppMode == ModeBacklog;
  const auto [x, y] = backlog ? std::pair{10, 10} : NewGamePoint();
  const uint32_t button = backlog ? platform::KeyRButton : platform::KeyLButton;
  s.Backend().MouseDown(x, y, button);
  s.Tick(1);
  s.Backend().MouseUp(x, y, button);
  s.Tick(1);
}

// Clicks on through the story until it ends at the title. False when it never does.
inline bool ClickThroughToTheTitle(Session& s, int maxFrames = 3000) {
  return s.TickUntil(
      [&] {
        if (TheApp->AppMode == ModeTitle) return true;
        ClickToGoOn(s);
        return false;
      },
      maxFrames);
}

// A player's hand over the screens after the story: a click on a button as a hand gives
// it, waiting for a screen to take input, and clicking on through a replayed scene.
struct Player {
  Session& s;

  void ClickOn(const Rect& r) { RestAndClick(s, (r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  bool Until(uint8_t mode, int state) {
    return s.TickUntil([=] { return TheApp->AppMode == mode && TheApp->Modes.ScreenState(mode) == state; }, 3000);
  }
  // Clicks through the messages of a replayed scene until it has left for the mode.
  bool ThroughTo(uint8_t mode) {
    return s.TickUntil(
        [&] {
          if (TheApp->AppMode == mode) return true;
          if (TheApp->AppMode == ModeMessage) ClickToGoOn(s);
          return false;
        },
        3000);
  }
};

}  // namespace testing_support
