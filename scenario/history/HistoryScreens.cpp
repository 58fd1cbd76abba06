/*
 * Handles entering and leaving for both history screens. A screen calls Begin before it draws and
 * Leave once it is done. Both ask OpenedOverStory, so its answer must not change in between, or
 * the wrong screen would be restored.
 */
#include "scenario/history/HistoryScreens.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"
#include "scenario/ScreensOverStory.h"
#include "scenario/history/BacklogScreen.h"
#include "scenario/history/LogReviewScreen.h"

void BeginHistoryScreen(uint8_t mode) {
  if (!OpenedOverStory(mode)) TakeSnapshot(ScreenSnapshot);
}

void LeaveHistoryScreen(uint8_t mode) {
  if (OpenedOverStory(mode)) {
    ReturnToStory();
    return;
  }
  App& app = Need(TheApp, "TheApp");
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  if (ScreenSnapshot) Need(BackBuffer, "BackBuffer").BltKeyed(ScreenSnapshot.get(), 0, 0, &whole, nullptr, nullptr);
  app.DirtyRect = whole;
  app.AppMode = ModeScript;
}

void RegisterHistoryScreens(App& app) {
  app.Modes.RegisterScreen(ModeLogReview, TheLogReviewScreen);
  app.Modes.RegisterScreen(ModeBacklog, TheBacklogScreen);
  app.Modes.SetWheel(ModeBacklog, [](bool forward) {
    // The handler looks the screen up at each turn, so a wheel message without a screen does
    // nothing.
    if (TheBacklogScreen) TheBacklogScreen->Wheel(forward);
  });
}
