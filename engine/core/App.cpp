#include "engine/core/App.h"

#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "platform/Clock.h"

std::unique_ptr<App> TheApp;

App::App(WindowHandle window, InstanceHandle instance) : MainWnd(window), Instance(instance) {}

App::~App() {
  if (Story.Release) Story.Release();
  DeleteAllScreens();
}

void App::Tick() {
  CreateModeScreen();
  // Modes past the table do nothing; a mode without a registration runs nothing.
  Modes.Tick(AppMode, MainWnd);
  // A quit from the step: the window goes away once the frame has unwound, so nothing
  // else of this frame may run.
  if (!TheApp || WindowDestroyRequested()) return;
  DeleteInactiveScreens();
  if (!TheApp || WindowDestroyRequested()) return;
  Present();
}

void App::CreateModeScreen() { Modes.Make(AppMode); }

void App::DeleteInactiveScreens() { Modes.DeleteAllBut(AppMode); }

void App::DeleteAllScreens() { Modes.DeleteAllBut(-1); }

PresentStep PresentStepFor(uint8_t mode, bool ctrlHeld, bool skippingRead) {
  switch (mode) {
    case ModeTransition:
    case ModePan:
    case ModeSprites:
      return {true, 0};
    case ModeCredits3:
      return {true, 1};
    case ModeMessage:
      return {true, (ctrlHeld || skippingRead) ? 0u : 1u};
    case ModeMovie:
      return {false, 8};  // the movie draws itself
    default:
      return {true, 8};
  }
}

void App::Present() {
  if (Story.CancelAutoSkip) Story.CancelAutoSkip();
  bool ctrl = TheMouse && TheMouse->Ctrl;
  bool skipping = AppMode == ModeMessage && !ctrl && Story.SkippingReadMessage &&
                  Story.SkippingReadMessage();
  PresentStep step = PresentStepFor(AppMode, ctrl, skipping);
  if (step.Invalidate) InvalidateRect(MainWnd, DirtyRect);
  if (step.SleepMs) platform::SleepMs(step.SleepMs);
}
