#include "scenario/ScreensOverStory.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"

void OpenScreenOverStory(uint8_t mode) {
  App& app = Need(TheApp, "TheApp");
  TakeSnapshot(ScreenSnapshot);
  app.PreviousMode = app.AppMode;
  app.AppMode = mode;
  if (mode == ModeConfig || mode == ModeLoad || mode == ModeSave)
    Need(TheScenario, "TheScenario").OpenedFrom = 2;
}

void ReturnToStory() {
  App& app = Need(TheApp, "TheApp");
  app.DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight};
  const uint8_t from = app.PreviousMode;
  if (from == ModeMessage || from == ModeChoice) {
    if (ScreenSnapshot) {
      const Rect whole{0, 0, kScreenWidth, kScreenHeight};
      Need(BackBuffer, "BackBuffer").BltKeyed(ScreenSnapshot.get(), 0, 0, &whole, nullptr, nullptr);
    }
    if (from == ModeChoice) InvalidateRect(app.MainWnd, app.DirtyRect);
  }
  app.AppMode = from;
}
