/*
 * Runs the scene replay as a state machine: Tick runs one step per call, from set-up through the
 * fade-in to input, and then to the exit, directly after a click on back or through a fade to
 * black otherwise. Hot carries the choice from Input to Exit, so nothing may change it during the
 * fade. Frame slot 0 holds the picture a fade starts from, slot 1 the one it leads to and slot 2
 * the sheet of button looks. RunsScenes decides whether locks, title music and scripts take part.
 */
#include "screens/SceneReplayScreen.h"

#include <cstring>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"
#include "screens/ButtonLooks.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/TitleMusic.h"

std::unique_ptr<SceneReplayScreen> TheSceneReplayScreen;

namespace {

constexpr int kSnapshotSlot = 0;
constexpr int kScreenSlot = 1;
constexpr int kPartsSlot = 2;

constexpr int32_t kSceneWidth = 188, kSceneHeight = 143;
constexpr int32_t kBackWidth = 52, kBackHeight = 24;
// 5 x 188 = 940: the back button's cells start right after the five scene columns.
constexpr int32_t kBackCellX = 940;

bool RunsScenes() { return TheScenarioValues().ReplayScreenRunsScenes; }

}  // namespace

// Scenes run across the sheet and looks run down it: scene 3 hovered gives x = 188 x 2 = 376 and y
// = 143 x 2 = 286.
Rect SceneReplayScreen::SceneCell(int scene, Look look) {
  const int32_t x = kSceneWidth * (scene - 1);
  const int32_t y = kSceneHeight * static_cast<int32_t>(look);
  return Rect{x, y, x + kSceneWidth, y + kSceneHeight};
}

Rect SceneReplayScreen::BackCell(bool hovered) {
  const int32_t y = hovered ? kBackHeight : 0;
  return Rect{kBackCellX, y, kBackCellX + kBackWidth, y + kBackHeight};
}

SceneReplayScreen::SceneReplayScreen() {
  // A replay starts with an empty history.
  if (RunsScenes()) {
    App& app = Need(TheApp, "TheApp");
    app.BacklogCount = 0;
    std::memset(app.Backlog, 0, sizeof app.Backlog);
  }
}

void SceneReplayScreen::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: ReplayFadeOut(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

// The scene must be 1 to 5, since scene - 1 indexes the flags; callers rule out 0 first.
bool SceneReplayScreen::Open(int scene) {
  return !RunsScenes() || Need(ConfigData, "ConfigData").SceneUnlockFlags[scene - 1] != 0;
}

// Button 0 matches neither branch and draws nothing, so Input can pass Hot and PrevHot unchecked.
void SceneReplayScreen::DrawButton(ImageHandle* target, uint8_t button, bool hovered) {
  if (!target) return;
  if (button == kBack) {
    const Rect cell = BackCell(hovered);
    target->BltKeyed(FrameAt(kPartsSlot), kBackRect.left, kBackRect.top, &cell, nullptr, nullptr);
  } else if (button >= 1 && button <= kSceneCount) {
    const Rect cell = SceneCell(button, hovered ? Look::Hovered : Open(button) ? Look::Unlocked : Look::Locked);
    const Rect& at = kSceneRects[button - 1];
    target->BltKeyed(FrameAt(kPartsSlot), at.left, at.top, &cell, nullptr, nullptr);
  }
}

void SceneReplayScreen::Init() {
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  LoadPicture(ScreenSlot(kScreenSlot), SystemPicturePath(kBasePicture).c_str());
  // The sheet has to be loaded before the loop below, which paints the scenes from it into slot 1;
  // they then fade in as part of the screen's picture.
  LoadPicture(ScreenSlot(kPartsSlot), SystemPicturePath(kPartsPicture).c_str());
  // Every visit looks at the flags again, so a scene unlocked since shows open.
  for (uint8_t scene = 1; scene <= kSceneCount; ++scene) DrawButton(FrameAt(kScreenSlot), scene, false);
  if (RunsScenes()) {
    // The title music goes on when it plays already; whatever else plays (a replay's own
    // music) gives way to it.
    const Scenario& story = Need(TheScenario, "TheScenario");
    if (!story.PlayingBgmIs(NameFieldOf(Need(TheApp, "TheApp").BgmName)) || !story.PlayingBgmIs(kTitleMusic))
      StartTitleMusicAnew(true);
  }
  // The fade's clock starts after the loading, so slow loading takes nothing from its 1000 ms.
  StartStep(kFadeIn);
}

void SceneReplayScreen::Input() {
  PrevHot = Hot;
  Mouse& mouse = Need(TheMouse, "TheMouse");
  const uint8_t scene = HitButton(kSceneRects, mouse.X, mouse.Y);
  // A locked scene never highlights.
  Hot = scene != 0 ? (Open(scene) ? scene : 0) : PtInRect(kBackRect, mouse.X, mouse.Y) ? kBack : 0;
  // Buttons are repainted straight on the back buffer, and only when the pointer moves onto
  // another one.
  if (Hot != PrevHot) {
    ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
    DrawButton(screen, Hot, true);
    DrawButton(screen, PrevHot, false);
  }

  if (mouse.Left && Hot != 0) {
    mouse.Left = 0;
    if (Hot == kBack) {
      State = kExit;
      return;
    }
    // A scene whose script the game's content does not name cannot be played.
    if (RunsScenes() && Need(TheGameContent, "TheGameContent").ReplayScriptTable(Hot).empty()) return;
    // Input does not run during the fade, so Hot still names the chosen scene when Exit reads it.
    BeginFadeToBlack();
    return;
  }
  if (mouse.Right) {
    mouse.Right = 0;
    // Overrides a scene the pointer may be on, so that Exit takes the way back to the menu.
    Hot = kBack;
    BeginFadeToBlack();
  }
}

void SceneReplayScreen::Exit() {
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  ScreenSlot(kScreenSlot).reset();
  // The next tick in this mode begins with Init again; with no mode change below, that is how the
  // second program starts over.
  State = kInit;
  if (Hot == kBack) {
    // The music goes on into the extras menu.
    SetAppMode(ModeOmakeMenu);
    return;
  }
  // The second program starts over on its own screen.
  if (!RunsScenes()) return;
  DeleteBgm();
  Scenario& story = Need(TheScenario, "TheScenario");
  // Dropped along with the stopped music, so the story no longer holds it as playing.
  story.PlayingBgm.reset();
  ScreenSlot(kScreenSlot) = MakePlainPicture(0x000000);
  story.SubState = 0;
  // The fade leaves a click made meanwhile set; cleared here, it does not reach the script.
  Need(TheMouse, "TheMouse").Left = 0;
  story.LoadScript(Need(TheGameContent, "TheGameContent").ReplayScriptTable(Hot).c_str());
  SetAppMode(ModeScript);
}

void RegisterSceneReplayScreen(ModeTable& table) { table.RegisterScreen(ModeSceneReplay, TheSceneReplayScreen); }
