/*
 * Runs the title as a chain of steps, one per Tick: loading and reset, four cross-fades, input, a
 * fade to black and the exit to the chosen mode. The opening fades go from the snapshot in slot 0
 * to a picture in another slot; the closing one goes the other way, from the title in slot 1 to
 * black in slot 0. HotItem ties the later steps together: Input sets it, Choose starts the closing
 * fade for it, and Exit reads it to decide where to go.
 */
#include "screens/TitleScreen.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MainWindow.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/files/DataFolders.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/ClickSound.h"
#include "scenario/InterfaceNames.h"
#include "scenario/NameField.h"
#include "screens/PlainPicture.h"
#include "screens/QuitQuestion.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"
#include "screens/TitleMusic.h"

std::unique_ptr<TitleScreen> TheTitleScreen;

namespace {

constexpr int kSnapshotSlot = 0;  // the picture each fade starts from; black at the end
constexpr int kTitleSlot = 1;
constexpr int kStripSlot = 2;
constexpr int kMiddleSlot = 3;
constexpr int kFirstSlot = 4;

constexpr uint8_t kAnySkip = ScreenBase::kSkipAll;

}  // namespace

// The layout is picked once, here, so the program's Id has to be set before the screen is
// constructed. Hit test and drawing read the copies in ItemRects and ItemSourceY; the other layout
// values are read through layout_.
TitleScreen::TitleScreen() : layout_(TitleLayoutOf(TheScenarioValues().Id)) {
  for (int k = 0; k < kTitleItemCount; ++k) {
    ItemSourceY[k] = static_cast<uint32_t>(layout_.ItemSourceY[k]);
    ItemRects[k] = layout_.ItemRects[k];
  }
}

void TitleScreen::Tick(WindowHandle window) {
  switch (State) {
    case kInit: Init(); break;
    case kFirstFade: FirstFade(); break;
    case kSecondFade: SecondFade(); break;
    case kRevealFade: RevealFade(); break;
    case kStripFade: StripFade(); break;
    case kInput: Input(window); break;
    case kFadeOut: FadeOut(); break;
    case kExit: Exit(window); break;
    default: break;
  }
}

void TitleScreen::Init() {
  SaveConfig();
  ResetStory();
  Need(TheFont, "TheFont").CreateFont(24, false);
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  LoadPicture(ScreenSlot(kTitleSlot), SystemPicturePath(kTitlePicture).c_str());
  LoadPicture(ScreenSlot(kStripSlot), SystemPicturePath(kStripPicture).c_str());
  LoadPicture(ScreenSlot(kMiddleSlot), SystemPicturePath(kMiddlePicture).c_str());
  LoadPicture(ScreenSlot(kFirstSlot), SystemPicturePath(kFirstPicture).c_str());
  // ResetStory leaves PlayingBgm and App's BgmName alone, because this call compares them to tell
  // whether the music goes on.
  StartTitleMusic();
  StartStep(kFirstFade);
  SetFullDirtyRect();
}

// What is left of the last game played goes, so a story starts from nothing.
void TitleScreen::ResetStory() {
  Scenario& story = Need(TheScenario, "TheScenario");
  App& app = Need(TheApp, "TheApp");
  story.DayNumber = 255;
  story.SpeakerName.reset();
  story.ReplayMode = 0;
  // The sizeof in these calls covers a whole member only while it is a plain array; a pointer or a
  // class type in its place would need another way of clearing.
  std::memset(app.Backlog, 0, sizeof app.Backlog);
  app.BacklogCount = 0;
  std::memset(app.FrameNames, 0, sizeof app.FrameNames);
  std::memset(app.ScriptName, 0, sizeof app.ScriptName);
  std::memset(story.ScriptVars, 0, sizeof story.ScriptVars);
  std::memset(app.CharX, 0, sizeof app.CharX);
  std::memset(app.CharShown, 0, sizeof app.CharShown);
  std::memset(app.CharFace, 0, sizeof app.CharFace);
  DeleteSe(2);  // the looping effect
  std::memset(app.LoopSeName, 0, sizeof app.LoopSeName);
  std::memset(story.RoutePoints, 0, sizeof story.RoutePoints);
  story.RouteMark = 0;
  story.SkipActive = 0;
}

// Whatever music the game left playing under the same name goes on; anything else gives
// way to the title's.
void TitleScreen::StartTitleMusic() {
  if (Need(TheScenario, "TheScenario").PlayingBgmIs(NameFieldOf(Need(TheApp, "TheApp").BgmName))) return;
  StartTitleMusicAnew(true);
}

void TitleScreen::FirstFade() {
  // No click yet: the first picture always shows.
  if (!Fade(kIntroEffect, kIntroMs, FrameAt(kFirstSlot), FrameAt(kSnapshotSlot), kSkipCtrl | kSkipEffects)) return;
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  StartStep(kSecondFade);
}

void TitleScreen::SecondFade() {
  if (!Fade(kIntroEffect, kIntroMs, FrameAt(kMiddleSlot), FrameAt(kSnapshotSlot), kAnySkip)) return;
  // A click that cut this fade short is used up here. Left standing, it would cut the next fade
  // too, and after the last one Input would take it as a choice.
  ClearMouseLeft();
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  // The mask has to be in RuleImage before the reveal begins; RevealFade frees it once the wipe is
  // done. A layout without a mask leaves RuleImage untouched.
  if (layout_.RevealMask) {
    std::string folder;
    Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderPictures);
    LoadPicture(RuleImage, (folder + layout_.RevealMask).c_str());
  }
  StartStep(kRevealFade);
}

void TitleScreen::RevealFade() {
  if (!Fade(layout_.RevealEffect, layout_.RevealMs, FrameAt(kTitleSlot), FrameAt(kSnapshotSlot), kAnySkip)) return;
  ClearMouseLeft();
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  ScreenSlot(kMiddleSlot).reset();
  ScreenSlot(kFirstSlot).reset();
  // The title has just been shown without its items. With the strip drawn into the picture now,
  // the items are all that differs between the snapshot and the target, so StripFade brings in
  // just them. One copy places all five, from the first item's corner.
  if (ImageHandle* title = FrameAt(kTitleSlot))
    title->BltKeyed(FrameAt(kStripSlot), ItemRects[0].left, ItemRects[0].top, &layout_.Strip, nullptr, nullptr);
  if (layout_.RevealMask) RuleImage.reset();
  StartStep(kStripFade);
}

void TitleScreen::StripFade() {
  if (!Fade(kIntroEffect, kStripMs, FrameAt(kTitleSlot), FrameAt(kSnapshotSlot), kAnySkip)) return;
  ClearMouseLeft();
  // From here on only the items change, so only their area is repainted. Choose widens it to the
  // whole screen again before the closing fade.
  Need(TheApp, "TheApp").DirtyRect = layout_.StripArea;
  StartStep(kInput);
}

// Looks are columns and items are rows of the strip. In the second program, load (item 2) under
// the pointer gives x 94, y 25 and the hover height 25, so the cell is 94, 25, 188, 50; its
// pressed cell starts at x 188 and is 24 high. The item must be 1 to 5, since item - 1 is the
// index.
Rect TitleScreen::CellOf(uint8_t item, Look look) const {
  if (item == kQuit && look == Look::Pressed) return kTitleQuitPressed;
  const Rect& at = ItemRects[item - 1];
  const int32_t column = look == Look::Normal ? 0 : look == Look::Hover ? 1 : 2;
  const int32_t height =
      look == Look::Hover && layout_.HoverHeight > 0 ? layout_.HoverHeight : at.bottom - at.top;
  const int32_t x = layout_.CellWidth * column;
  const int32_t y = static_cast<int32_t>(ItemSourceY[item - 1]);
  return Rect{x, y, x + layout_.CellWidth, y + height};
}

void TitleScreen::DrawItem(ImageHandle* target, uint8_t item, Look look) const {
  // Input passes HotItem and PrevHotItem without a test, so kNoItem has to end here, before it
  // becomes index -1.
  if (!target || item < 1 || item > kTitleItemCount) return;
  const Rect cell = CellOf(item, look);
  const Rect& at = ItemRects[item - 1];
  target->BltKeyed(FrameAt(kStripSlot), at.left, at.top, &cell, nullptr, nullptr);
}

// The item must be 1 to 5. The point has to lie inside the item's rectangle, or the next hit test
// would lose the item: load in the first program gives 315 + 110, 345 + 25, so 425, 370.
void TitleScreen::PlaceCursorOn(WindowHandle window, uint8_t item) const {
  const Rect& r = ItemRects[item - 1];
  if (layout_.CursorFromCentre)
    SetCursorClientPos(window, r.left + (r.right - r.left) / 2 + layout_.CursorX,
                       r.top + (r.bottom - r.top) / 2 + layout_.CursorY);
  else
    SetCursorClientPos(window, r.left + layout_.CursorX, r.top + layout_.CursorY);
}

void TitleScreen::Input(WindowHandle window) {
  PrevHotItem = HotItem;
  Mouse& mouse = Need(TheMouse, "TheMouse");
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  // The hit test starts afresh each frame, so an item moved to by key stays hot only because the
  // cursor was put on it.
  HotItem = kNoItem;
  for (uint8_t k = 1; k <= kTitleItemCount; ++k)
    if (PtInRect(ItemRects[k - 1], mouse.X, mouse.Y)) {
      HotItem = k;
      break;
    }

  // Up and down go round the five items; the cursor follows, so the next hit test keeps
  // the item. A wheel turn stalls the program a moment, so one turn moves one item.
  for (const bool up : {true, false}) {
    uint8_t& key = up ? keys.Up : keys.Down;
    const uint8_t turn = up ? 255 : 1;
    // A key and a wheel turn in the same direction count as one move. With both keys down the two
    // passes cancel out: from item 3 up gives 2, then down gives 3 again.
    if (!key && mouse.Wheel != turn) continue;
    const bool wheel = mouse.Wheel == turn;
    if (up)
      HotItem = HotItem == kNoItem ? kNewGame : HotItem == kNewGame ? kQuit : HotItem - 1;
    else
      HotItem = HotItem == kNoItem ? kQuit : HotItem == kQuit ? kNewGame : HotItem + 1;
    if (wheel) platform::SleepMs(kWheelStallMs);
    PlaceCursorOn(window, HotItem);
    // Key and wheel are used up, so the next frame does not move again, and a turn taken by the up
    // pass is gone before the down pass looks.
    key = 0;
    mouse.Wheel = 0;
  }

  if (HotItem != PrevHotItem) {
    ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
    DrawItem(screen, HotItem, Look::Hover);
    DrawItem(screen, PrevHotItem, Look::Normal);
  }

  if (!mouse.Left) return;
  mouse.Left = 0;
  if (HotItem == kNoItem) return;
  if (HotItem == kQuit) {
    // A refused question returns with the step still kInput, so the title simply goes on.
    if (!ConfirmQuit(window)) return;
  } else {
    // An item whose screen is not built yet takes the click and leaves the title as it is.
    const uint8_t next = NextModeOf(HotItem);
    if (next != ModeScript && !Need(TheApp, "TheApp").Modes.HasScreen(next)) return;
    PlayClickSound(kSelectSound);
  }
  Choose(HotItem);
}

void TitleScreen::Choose(uint8_t item) {
  // The pressed look goes into the title picture, not onto the screen, because FadeOut starts from
  // that picture. Slot 0 turns from snapshot into the black it ends on.
  DrawItem(FrameAt(kTitleSlot), item, Look::Pressed);
  ScreenSlot(kSnapshotSlot) = MakePlainPicture(0x000000);
  StartStep(kFadeOut);
  SetFullDirtyRect();
  // The music fades with the picture when the game starts or the program ends; the
  // other items keep it playing.
  if ((item == kNewGame || item == kQuit) && CurrentBgm) CurrentBgm->FadeOut(kMusicFadeMs);
}

void TitleScreen::FadeOut() {
  if (!Fade(kFadeOutEffect, kFadeOutMs, FrameAt(kSnapshotSlot), FrameAt(kTitleSlot), kAnySkip)) return;
  ClearMouseLeft();
  State = kExit;
}

// Input asks this to test the choice and Exit asks again to carry it out. Quit falls to the
// default, but neither caller uses that value: Input asks the quit question instead, and Exit
// closes the window.
uint8_t TitleScreen::NextModeOf(uint8_t item) const {
  switch (item) {
    case kNewGame:
      // The sign test has to come first: the first program's -1 is no index into the flags.
      if (layout_.StartMenuUnlock >= 0 &&
          Need(ConfigData, "ConfigData").SceneUnlockFlags[layout_.StartMenuUnlock] == 1)
        return ModeStartMenu;
      return ModeScript;
    case kLoad: return ModeLoad;
    case kConfig: return ModeConfig;
    case kExtras: return ModeOmakeMenu;
    default: return ModeTitle;
  }
}

void TitleScreen::Exit(WindowHandle window) {
  ScreenSlot(kTitleSlot).reset();
  ScreenSlot(kStripSlot).reset();
  // Frame 0, black, stays for the next screen, which replaces it.
  State = kInit;
  Scenario& story = Need(TheScenario, "TheScenario");
  story.SubState = 0;
  // Input has not run since the choice, so HotItem still holds the chosen item.
  const uint8_t next = NextModeOf(HotItem);
  switch (HotItem) {
    case kNewGame:
      // The music's fade of 1000 ms is shorter than the picture's 1200, but a skip can end the
      // picture's early; the player is deleted either way.
      DeleteBgm();
      // Nothing plays any more, whether or not a player was left.
      story.PlayingBgm.reset();
      story.ReplayMode = 0;
      if (next == ModeScript) {
        // The first script is loaded before the mode changes to it. When the start-from menu comes
        // next, no script is loaded here, as the menu starts the one for the chosen place.
        story.OpenedFrom = 1;
        story.LoadScript(kStartScript);
      }
      SetAppMode(next);
      break;
    case kLoad:
    case kConfig:
      story.ReplayMode = 0;
      story.OpenedFrom = 0;
      SetAppMode(next);
      break;
    case kExtras:
      story.ReplayMode = 1;
      story.DayShown = 0;
      SetAppMode(next);
      break;
    case kQuit:
      DestroyWindow(window);
      break;
    default:
      break;
  }
}

void RegisterTitleScreen(ModeTable& table) { table.RegisterScreen(ModeTitle, TheTitleScreen); }
