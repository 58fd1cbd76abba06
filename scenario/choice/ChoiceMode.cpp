#include "scenario/choice/ChoiceMode.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/ClickSound.h"
#include "scenario/Scenario.h"
#include "scenario/choice/ChoiceBars.h"
#include "scenario/choice/ChoiceCommit.h"
#include "scenario/message/HiddenWindow.h"
#include "scenario/message/MessageWindowButtons.h"
#include "scenario/message/WindowPicture.h"

namespace {

constexpr int32_t kChoiceFontHeight = 24;
constexpr uint32_t kWheelStepSleepMs = 300;
// Where a key or wheel step puts the cursor: inside the chosen bar, so that the pointer
// keeps the highlight in the frames after.
constexpr int32_t kCursorRight = 500;
constexpr int32_t kCursorDown = 30;
constexpr uint8_t kWheelForward = 255;
constexpr uint8_t kWheelBackward = 1;
const Rect kWhole{0, 0, kScreenWidth, kScreenHeight};

App& TheApplication() { return Need(TheApp, "TheApp"); }
Mouse& Pointer() { return Need(TheMouse, "TheMouse"); }
Keyboard& Keys() { return Need(TheKeyboard, "TheKeyboard"); }
ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }

void BackToScript(Scenario& s) {
  TheApplication().AppMode = ModeScript;
  s.SubState = 0;
}

void Show(Scenario& s) {
  // A list without options cannot be left by a pick: the story goes on at the next command.
  if (s.ChoiceCount == 0) {
    BackToScript(s);
    return;
  }
  SaveConfig();
  Font& font = Need(TheFont, "TheFont");
  font.CreateFont(kChoiceFontHeight, false);
  const ChoiceLayout& layout = CurrentChoiceLayout();
  for (int k = 1; k <= s.ChoiceCount && k <= kChoiceMax; ++k) {
    DrawChoiceBar(s, k, kChoiceNormal, false);
    s.ChoiceRects[k - 1] = layout.HitAreas[k - 1];
  }
  s.HotChoice = s.PrevHotChoice = 0;
  s.HotButton = s.PrevHotButton = 0;
  TheApplication().DirtyRect = kWhole;
  s.SubState = 1;
}

// Puts the cursor inside the bar of the highlighted option.
void PlaceCursor(const Scenario& s) {
  const Rect& area = s.ChoiceRects[s.HotChoice - 1];
  SetCursorClientPos(TheApplication().MainWnd, area.left + kCursorRight, area.top + kCursorDown);
}

void StepUp(Scenario& s, bool wheel) {
  s.HotChoice = s.HotChoice <= 1 ? (s.HotChoice == 0 ? 1 : s.ChoiceCount) : s.HotChoice - 1;
  if (wheel) platform::SleepMs(kWheelStepSleepMs);
  PlaceCursor(s);
}

void StepDown(Scenario& s, bool wheel) {
  s.HotChoice = s.HotChoice == 0 ? s.ChoiceCount : s.HotChoice >= s.ChoiceCount ? 1 : s.HotChoice + 1;
  if (wheel) platform::SleepMs(kWheelStepSleepMs);
  PlaceCursor(s);
}

void Highlight(Scenario& s) {
  if (s.HotChoice == s.PrevHotChoice) return;
  if (s.HotChoice) DrawChoiceBar(s, s.HotChoice, kChoiceHover, true);
  if (s.PrevHotChoice) DrawChoiceBar(s, s.PrevHotChoice, kChoiceNormal, true);
  TheApplication().DirtyRect = kChoiceHighlightArea;
}

void Input(Scenario& s) {
  Mouse& mouse = Pointer();
  Keyboard& keys = Keys();
  if (s.WindowHidden) {
    // The first click, right click or Space only brings the options back, repainted at
    // once: the next frames repaint only the bars.
    if (mouse.Right || mouse.Left || keys.Space) {
      ShowWindow(s);
      InvalidateRect(TheApplication().MainWnd, kWhole);
    }
    return;
  }

  s.PrevHotButton = s.HotButton;
  s.HotButton = HitWindowButton(s);
  if (s.HotButton != s.PrevHotButton) {
    DrawButtonHover(s, s.HotButton, s.PrevHotButton);
    return;
  }
  if (ClickWindowButton(s, s.HotButton)) return;

  // Space or a right click shows the stage alone.
  if (keys.Space || mouse.Right) {
    HideWindow(s);
    return;
  }

  s.PrevHotChoice = s.HotChoice;
  s.HotChoice = ChoiceAt(s, mouse.X, mouse.Y);
  if (keys.Up || mouse.Wheel == kWheelForward) {
    StepUp(s, mouse.Wheel == kWheelForward);
    keys.Up = 0;
    mouse.Wheel = 0;
  }
  if (keys.Down || mouse.Wheel == kWheelBackward) {
    StepDown(s, mouse.Wheel == kWheelBackward);
    keys.Down = 0;
    mouse.Wheel = 0;
  }
  Highlight(s);

  if (!mouse.Left) return;
  mouse.Left = 0;
  if (s.HotChoice == 0) return;
  PlayClickSound(kSelectSound);
  if (CurrentChoiceLayout().HasLook(kChoicePressed)) DrawChoiceBar(s, s.HotChoice, kChoicePressed, true);
  s.SubState = 2;
}

void Commit(Scenario& s) {
  CommitChoice(s, s.HotChoice);
  Pointer().Left = 0;
  BackToScript(s);
  // The options go; the stage shows through where they were.
  RestoreStage(&Back(), kChoiceBand);
  TheApplication().DirtyRect = kWhole;
  const uint32_t pause = CurrentChoiceLayout().CommitSleepMs;
  if (pause) platform::SleepMs(pause);
}

}  // namespace

void UpdateChoice(Scenario& s) {
  switch (s.SubState) {
    case 0:
      Show(s);
      break;
    case 1:
      Input(s);
      break;
    case 2:
      Commit(s);
      break;
    default:
      break;
  }
}

void RegisterChoiceMode(App& app) {
  app.Modes.RegisterStory(ModeChoice, [] { UpdateChoice(Need(TheScenario, "TheScenario")); });
}
