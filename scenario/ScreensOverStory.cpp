/*
 * Moves between a running story and a screen laid over it. Opening stores the picture and the mode
 * that returning puts back, and the story's ScreenOverStory tells whose they are.
 */
#include "scenario/ScreensOverStory.h"

#include <cstring>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"

void OpenScreenOverStory(uint8_t mode) {
  App& app = Need(TheApp, "TheApp");
  TakeSnapshot(ScreenSnapshot);
  // Stored before AppMode changes; otherwise ReturnToStory would lead back to the screen itself.
  app.PreviousMode = app.AppMode;
  app.AppMode = mode;
  Scenario& story = Need(TheScenario, "TheScenario");
  story.ScreenOverStory = mode;
  if (mode == ModeConfig || mode == ModeLoad || mode == ModeSave)
    story.OpenedFrom = 2;
}

void ReturnToStory() {
  App& app = Need(TheApp, "TheApp");
  app.DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight};
  const uint8_t from = app.PreviousMode;
  if (from == ModeMessage || from == ModeChoice) {
    RestoreScreenSnapshot();
    if (from == ModeChoice) InvalidateRect(app.MainWnd, app.DirtyRect);
  }
  app.AppMode = from;
  Need(TheScenario, "TheScenario").ScreenOverStory = 0;
}

bool OpenedOverStory(uint8_t mode) {
  // ScreenOverStory is 0 while no screen is open, so mode 0 must not match it.
  return mode != 0 && Need(TheScenario, "TheScenario").ScreenOverStory == mode;
}

void RestoreScreenSnapshot() {
  if (!ScreenSnapshot) return;
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  Need(BackBuffer, "BackBuffer").BltKeyed(ScreenSnapshot.get(), 0, 0, &whole, nullptr, nullptr);
}

void LeaveStoryForTitle() {
  Scenario& story = Need(TheScenario, "TheScenario");
  App& app = Need(TheApp, "TheApp");
  story.AutoActive = 0;
  // While this is unset PlayingBgmIs is false for every name.
  story.PlayingBgm.reset();
  std::memset(app.BgmName, 0, sizeof app.BgmName);
  app.AppMode = ModeTitle;
}
