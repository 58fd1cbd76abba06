#pragma once
// The application object: AppMode is the program's whole control flow. Every frame the
// mode manager makes the current mode's screen object when it is missing, runs one step
// of the mode, deletes the objects of the other modes and presents the frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AppMode.h"
#include "engine/core/ModeTable.h"
#include "engine/core/WindowHandle.h"
#include "platform/WindowEvent.h"

inline constexpr int kFrameNameCount = 10;
inline constexpr int kNameLength = 128;
inline constexpr int kBacklogEntries = 256;
inline constexpr int kBacklogTextLength = 256;
inline constexpr int kCharSlots = 10;
enum BacklogColumn { BacklogText = 0, BacklogSpeaker = 1, BacklogVoice = 2 };

// What the story object adds to each frame; the story fills these when it registers its
// modes, since the engine cannot see it.
struct StoryHooks {
  std::function<void()> CancelAutoSkip;        // every frame before presenting
  std::function<bool()> SkippingReadMessage;   // skip mode is on and the message was read
  std::function<bool()> MessageWindowShown;    // the player has not hidden the window
  std::function<int()> SubState;               // state of the running story mode
  std::function<void()> Release;               // deletes the story object with App
};

class App {
 public:
  App(WindowHandle window, InstanceHandle instance);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void Tick();
  void CreateModeScreen();
  void DeleteInactiveScreens();
  void DeleteAllScreens();
  void Present();

  uint8_t AppMode = ModeTitle;
  uint8_t PreviousMode = 0;
  char FrameNames[kFrameNameCount][kNameLength] = {};
  char BgmName[kNameLength] = {};
  char ScriptName[kNameLength] = {};
  char LoopSeName[kNameLength] = {};
  int32_t BacklogCount = 0;
  // Message text, speaker name and voice file of each history entry.
  char Backlog[3][kBacklogEntries][kBacklogTextLength] = {};
  uint8_t CharFace[kCharSlots] = {};
  int16_t CharX[kCharSlots] = {};
  int16_t CharShown[kCharSlots] = {};
  platform::Rect DirtyRect{0, 0, 800, 600};
  WindowHandle MainWnd;
  InstanceHandle Instance;

  // What each mode runs, filled by the screens and the story at window creation.
  ModeTable Modes;
  StoryHooks Story;
};

extern std::unique_ptr<App> TheApp;

// The frame's sleep in milliseconds for a mode, and whether the frame invalidates its
// dirty rectangle.
struct PresentStep {
  bool Invalidate;
  uint32_t SleepMs;
};
PresentStep PresentStepFor(uint8_t mode, bool ctrlHeld, bool skippingRead);
