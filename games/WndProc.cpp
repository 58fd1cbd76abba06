/*
 * Turns window messages into object lifetime, activation state and input. Create builds the global
 * objects and Destroy saves the configuration and frees them; between the two, key, mouse and
 * wheel messages update TheKeyboard and TheMouse or go to the current screen, with App's mode
 * deciding what a wheel turn means. AppActive, set here, decides whether the message loop runs
 * frames. Handlers that may run without the mouse test for it, while others fetch what they
 * require through Need.
 */
#include "games/WndProc.h"

#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "games/GlobalObjects.h"
#include "platform/Backend.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "scenario/ScreensOverStory.h"
#include "screens/ConfigScreen.h"

uint32_t AppActive = 0;
InstanceHandle AppInstance;

namespace {

using platform::MessageKind;
using platform::WindowEvent;

// True from Create until the first Destroy, so that a second Destroy, such as the one EndProgram
// sends, finds nothing left to do.
bool WindowLive = false;

// A range test: it relies on the closing modes lying between ModeCredits1 and ModeCredits3 in
// number, and any mode numbered between them counts too.
bool InClosingSequence() {
  return TheApp && TheApp->AppMode >= ModeCredits1 && TheApp->AppMode <= ModeCredits3;
}

void OnCreate(WindowHandle window) {
  WindowLive = true;
  ResetWindowDestroyRequest();
  CreateGlobalObjects(window);
  // Set after the registrars have run, so the first mode is chosen with the mode table filled.
  TheApp->AppMode = ModeCaution;
  // Applies the stored setting without flipping it, unlike Alt+Enter, which changes both display
  // and setting.
  if (ConfigData->FullScreen) TheDisplayMode->Toggle(window);
}

void OnDestroy() {
  if (!WindowLive) return;
  WindowLive = false;
  platform::Backend* backend = platform::CurrentBackend();
  // Give the desktop its own display back before anything else goes.
  if (ConfigData->FullScreen && backend) backend->SetFullScreen(false);
  // Must come before DestroyGlobalObjects, which frees the configuration block.
  SaveConfig();
  DestroyGlobalObjects();
  // The name goes last, so another start cannot take it while this one is still saving its
  // configuration.
  if (backend) backend->ReleaseInstance();
}

// Only Ok destroys the window; any other answer leaves the program running. The texts are
// converted because the platform layer takes Shift-JIS.
void OnClose(WindowHandle window) {
  const std::string text = platform::Utf8ToSjis("終了します、よろしいですか？");
  const std::string caption = platform::Utf8ToSjis(TheEngineValues().WindowTitle);
  if (MessageBox(window, text, caption, platform::BoxButtons::OkCancel,
                 platform::BoxIcon::Question) == platform::BoxResult::Ok)
    DestroyWindow(window);
}

void OnActivate(uint32_t wParam) {
  // The low word holds the state and the high word is dropped: 0x00010002 gives 2, and 0x00010000
  // gives 0, inactive.
  AppActive = wParam & 0xFFFF;
  // The staff rolls and endings go on behind other windows.
  if (InClosingSequence()) AppActive = 1;
}

void OnPaint(const WindowEvent& message) {
  if (Need(TheApp, "TheApp").AppMode == ModeMovie) return;  // the movie covers the client area
  PaintFromBackBuffer(message.paint);
}

// The code only picks which input object refreshes itself; whether the key went down or up is not
// passed on. Control refreshes the mouse buttons, not the keyboard, and unlisted keys are ignored.
void OnKey(uint32_t key) {
  using namespace platform;
  switch (key) {
    case KeyReturn:
    case KeyEscape:
    case KeySpace:
    case KeyPrior:
    case KeyNext:
    case KeyLeft:
    case KeyUp:
    case KeyRight:
    case KeyDown:
    case KeyNumpad0:
      Need(TheKeyboard, "TheKeyboard").Update();
      break;
    case KeyControl:
      if (TheMouse) TheMouse->UpdateButtons();
      break;
    default:
      break;
  }
}

// Ignored during a movie. Otherwise display and setting change together, so that the setting saved
// at Destroy matches what is on screen; any nonzero setting becomes 0. An open configuration
// screen has its display choice redrawn at once.
void OnAltEnter(WindowHandle window) {
  const App& app = Need(TheApp, "TheApp");
  if (app.AppMode == ModeMovie) return;
  ConfigBlock& config = Need(ConfigData, "ConfigData");
  Need(TheDisplayMode, "TheDisplayMode").Toggle(window);
  config.FullScreen = config.FullScreen == 0 ? 1 : 0;
  if (app.AppMode == ModeConfig) DrawDisplayChoice(config.FullScreen);
}

void OnSysKey(WindowHandle window, const WindowEvent& message) {
  if (message.wParam == platform::KeyReturn) {
    OnAltEnter(window);
  } else if (message.wParam == platform::KeyF4) {
    // Alt+F4 takes the same path as closing the window, so the same question is asked.
    WndProc(window, WindowEvent{MessageKind::Close, message.wParam, message.lParam, {}});
  }
}

void OnWheel(uint32_t wParam) {
  // The high word is a signed turn: 0x00780000 gives 120, forward, and 0xFF880000 gives -120,
  // backward. Zero counts as forward.
  const bool forward = static_cast<int16_t>(wParam >> 16) >= 0;
  // Only the direction is kept, as 255 or 1; how far the wheel turned is lost.
  const uint8_t wheel = forward ? 255 : 1;
  App& app = Need(TheApp, "TheApp");
  switch (app.AppMode) {
    case ModeMessage: {
      if (!forward) {
        if (TheMouse) TheMouse->Left = 1;  // acts as a click
        break;
      }
      // Until the program has the log review's screen the turn does nothing.
      if (app.Story.MessageWindowShown() && app.BacklogCount >= 2 && app.Modes.HasScreen(ModeLogReview))
        OpenScreenOverStory(ModeLogReview);
      break;
    }
    case ModeBacklog:
      app.Modes.Wheel(ModeBacklog, forward);
      break;
    case ModeLogReview: {
      Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
      (forward ? keys.Left : keys.Right) = 1;
      break;
    }
    case ModeChoice:
      // The turn is stored only in this one state of the choice, so it cannot linger from another;
      // the menu dialog and the title below are guarded the same way.
      if (TheMouse && app.Story.SubState() == 1) TheMouse->Wheel = wheel;
      break;
    case ModeMenuDialog:
      if (TheMouse && app.Modes.ScreenState(ModeMenuDialog) == 2) TheMouse->Wheel = wheel;
      break;
    case ModeTitle:
      if (TheMouse && app.Modes.ScreenState(ModeTitle) == 3) TheMouse->Wheel = wheel;
      break;
    default:
      break;
  }
}

}  // namespace

// Answers 0 for every message, handled or not. It can be re-entered, as Alt+F4 sends Close through
// it.
int WndProc(WindowHandle window, const WindowEvent& message) {
  switch (message.kind) {
    case MessageKind::Create:
      OnCreate(window);
      break;
    case MessageKind::Destroy:
      OnDestroy();
      break;
    case MessageKind::Close:
      OnClose(window);
      break;
    case MessageKind::Activate:
      OnActivate(message.wParam);
      break;
    case MessageKind::Paint:
      OnPaint(message);
      break;
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
      OnKey(message.wParam);
      break;
    case MessageKind::SysKeyDown:
      OnSysKey(window, message);
      break;
    case MessageKind::MouseMove:
      if (TheMouse) TheMouse->SetPos(window, message.lParam);
      break;
    // Which button changed is not passed on; one call serves all three, pressed or released.
    case MessageKind::LButtonDown:
    case MessageKind::LButtonUp:
    case MessageKind::RButtonDown:
    case MessageKind::RButtonUp:
    case MessageKind::MButtonDown:
    case MessageKind::MButtonUp:
      if (TheMouse) TheMouse->UpdateButtons();
      break;
    case MessageKind::MouseWheel:
      OnWheel(message.wParam);
      break;
    default:
      break;
  }
  return 0;
}
