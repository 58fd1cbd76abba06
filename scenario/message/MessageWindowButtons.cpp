/*
 * Draws the buttons of the message window and decides what a click on them does. HitWindowButton
 * turns the pointer into a button number, with 0 for none or one that is at rest; the caller
 * passes that number to DrawButtonHover and ClickWindowButton. Numbers count from 1, while the
 * rectangles and cells in the Scenario count from 0. A changed look needs the stage and the window
 * picture restored beneath it first, which Redraw and Pressed do; the routines that draw the full
 * set leave this to their caller.
 */
#include "scenario/message/MessageWindowButtons.h"

#include <cstring>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Text.h"
#include "scenario/ClickSound.h"
#include "scenario/FastForward.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/ScreensOverStory.h"
#include "scenario/message/WindowPicture.h"

namespace {


App& TheApplication() { return Need(TheApp, "TheApp"); }
Mouse& Pointer() { return Need(TheMouse, "TheMouse"); }
ImageHandle* Back() { return &Need(BackBuffer, "BackBuffer"); }

const Rect& RectOf(const Scenario& s, uint8_t n) { return s.WindowButtonRects[n - 1]; }

void Cell(ImageHandle* target, const Scenario& s, uint8_t n, int32_t x, int32_t y) {
  const Rect& r = RectOf(s, n);
  // The cell takes its size from the button's rectangle, so it is copied without scaling.
  const Rect cell{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
  target->BltAlpha(WindowPartsImage.get(), r.left, r.top, &cell, nullptr, nullptr);
}

void DrawCell(ImageHandle* target, const Scenario& s, uint8_t n, WindowButtonLook look) {
  Cell(target, s, n, s.WindowButtonCells[n - 1][look][0], s.WindowButtonCells[n - 1][look][1]);
}

void DrawDisabled(ImageHandle* target, const Scenario& s, uint8_t n) {
  // The disabled look is not read from the Scenario's cells: the column is that of the normal
  // look, the row comes from the shared table.
  Cell(target, s, n, s.WindowButtonCells[n - 1][kButtonNormal][0], kWindowButtonRowY[kButtonDisabled]);
}

// The button drawn anew in a look: the stage, the window picture, then its cell.
void Redraw(ImageHandle* target, const Scenario& s, uint8_t n, WindowButtonLook look) {
  RestoreStage(target, RectOf(s, n));
  DrawWindowBackground(target, RectOf(s, n));
  DrawCell(target, s, n, look);
}

// In the first program's scene replay the load and save buttons rest and the menu button
// ends the replay.
bool ReplayLook(const Scenario& s) { return TheScenarioValues().ReplayWindowButtons && s.ReplayMode; }

// The program has the screen the button opens.
bool Built(uint8_t mode) { return TheApplication().Modes.HasScreen(mode); }

void Silence() {
  DeleteVoice();
  DeleteSe(0);
}

void Pressed(const Scenario& s, uint8_t n) {
  ClearButton(s, n);
  DrawCell(Back(), s, n, kButtonPressed);
}

// Skip or auto switched by its button: the other mode goes off, this one flips.
void Toggle(Scenario& s, uint8_t n) {
  // A reference, so the flip below changes the Scenario's flag itself. The other flag is cleared
  // beforehand, which keeps skip and auto from being on together.
  uint8_t& on = n == kSkipButton ? s.SkipActive : s.AutoActive;
  (n == kSkipButton ? s.AutoActive : s.SkipActive) = 0;
  on = on ? 0 : 1;
  PlayClickSound(kSelectSound);
  ClearButton(s, n);
  DrawCell(Back(), s, n, on ? kButtonPressed : kButtonNormal);
}

void AskEndReplay(Scenario& s) {
  Mouse& mouse = Pointer();
  // Converted on the first call and kept for later ones.
  static const std::string question = platform::Utf8ToSjis("シーン再生を中断しますか？");
  const std::string caption = platform::Utf8ToSjis(TheScenarioValues().GameTitle);
  if (MessageBox(s.OwnerWindow, question, caption, platform::BoxButtons::OkCancel, platform::BoxIcon::Question) !=
      platform::BoxResult::Ok) {
    // The replay goes on, and the clicks are dropped so that the window does not act on them.
    mouse.Left = mouse.Right = 0;
    return;
  }
  App& app = TheApplication();
  Silence();
  app.DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight};
  app.AppMode = ModeSceneReplay;
  s.SpeakerName.reset();
  DeleteSe(2);
  // The names of the looping effect and the music are blanked along with the sound on channel 2,
  // so App no longer names them as playing.
  std::memset(app.LoopSeName, 0, sizeof app.LoopSeName);
  std::memset(app.BgmName, 0, sizeof app.BgmName);
  s.PlayingBgm.reset();
  mouse.Right = mouse.Left = 0;
  // The next message must begin at its start step, not in the waiting step this one was left in.
  s.SubState = 0;
}

void OpenMenu(Scenario& s) {
  Mouse& mouse = Pointer();
  // Unlike the other screens opened by a button, the menu stops the voice and the effect before it
  // opens.
  Silence();
  OpenScreenOverStory(ModeMenuDialog);
  // The dialog lies over the screen without the hover look.
  Redraw(ScreenSnapshot.get(), s, kMenuButton, kButtonNormal);
  mouse.Right = 0;
  // Drawn into the back buffer alone; the snapshot keeps the normal look given to it above.
  Pressed(s, kMenuButton);
  mouse.Left = 0;
}

}  // namespace

// Paints straight onto the window, so the caller must have drawn a fresh one. Resting buttons are
// tested first, then running modes, so a replay's load and save stay disabled whatever else is on.
void DrawOpeningButtons(const Scenario& s) {
  ImageHandle* back = Back();
  for (uint8_t n = 1; n <= kWindowButtonCount; ++n) {
    if (n == kRestingButton || (ReplayLook(s) && (n == kLoadButton || n == kSaveButton)))
      DrawDisabled(back, s, n);
    else if ((n == kSkipButton && s.SkipActive) || (n == kAutoButton && s.AutoActive))
      DrawCell(back, s, n, kButtonPressed);
    else
      DrawCell(back, s, n, kButtonNormal);
  }
}

// Takes no notice of skip, auto or a replay: apart from the resting one, every button gets its
// normal look.
void DrawRestingButtons(ImageHandle* target, const Scenario& s) {
  for (uint8_t n = 1; n <= kWindowButtonCount; ++n) {
    if (n == kRestingButton)
      DrawDisabled(target, s, n);
    else
      DrawCell(target, s, n, kButtonNormal);
  }
}

uint8_t HitWindowButton(const Scenario& s) {
  // While auto or skip runs, no button answers outside a choice.
  if (TheApplication().AppMode != ModeChoice && (s.AutoActive || s.SkipActive)) return 0;
  const Mouse& mouse = Pointer();
  uint8_t n = 0;
  // The search ends at the first rectangle hit, so the lower number wins should two overlap.
  for (uint8_t b = 1; b <= kWindowButtonCount && !n; ++b)
    if (PtInRect(RectOf(s, b), mouse.X, mouse.Y)) n = b;
  switch (n) {
    case kRestingButton:
      return 0;
    case kLoadButton:
    case kSaveButton:
      return ReplayLook(s) ? 0 : n;
    case kSkipButton:
      // Skip cannot start on a message that may not be passed.
      if (!ReplayLook(s) && !MessagePassable(s)) return 0;
      return s.SkipActive ? 0 : n;
    case kAutoButton:
      return s.AutoActive ? 0 : n;
    case kLogButton:
      // A single entry is the current message itself, so the log needs at least two.
      return TheApplication().BacklogCount > 1 ? n : 0;
    default:
      return n;
  }
}

void DrawButtonHover(const Scenario& s, uint8_t hot, uint8_t old) {
  if (hot) Redraw(Back(), s, hot, kButtonHover);
  // Drawn after the new button; either number may be 0 when the pointer comes from or goes to no
  // button.
  if (old) Redraw(Back(), s, old, kButtonNormal);
  TheApplication().DirtyRect = Rect{0, kWindowTop, kScreenWidth, kScreenHeight};
}

void ClearButton(const Scenario& s, uint8_t n) {
  RestoreStage(Back(), RectOf(s, n));
  DrawWindowBackground(Back(), RectOf(s, n));
}

// Returns true once a click landed on a hot button, even if the program lacks the screen behind
// it, so the caller does not take that click as a wish to go on.
bool ClickWindowButton(Scenario& s, uint8_t hot) {
  Mouse& mouse = Pointer();
  if (!hot || !mouse.Left) return false;
  switch (hot) {
    case kConfigButton:
    case kLoadButton:
    case kSaveButton: {
      const uint8_t mode = hot == kConfigButton ? ModeConfig : hot == kLoadButton ? ModeLoad : ModeSave;
      if (!Built(mode)) break;
      PlayClickSound(kSelectSound);
      OpenScreenOverStory(mode);
      mouse.Left = 0;
      // The pressed look comes after the opening call, as with the menu.
      Pressed(s, hot);
      break;
    }
    case kMenuButton:
      if (ReplayLook(s)) {
        if (Built(ModeSceneReplay)) AskEndReplay(s);
      } else if (Built(ModeMenuDialog)) {
        OpenMenu(s);
      }
      break;
    case kLogButton:
      // The voice goes on under the log review, and the button keeps its look.
      if (TheApplication().BacklogCount > 1 && Built(ModeLogReview)) {
        PlayClickSound(kSelectSound);
        OpenScreenOverStory(ModeLogReview);
      }
      break;
    case kSkipButton:
    case kAutoButton:
      Toggle(s, hot);
      break;
    default:
      break;
  }
  mouse.Left = 0;
  return true;
}

// Catches clicks on buttons that HitWindowButton reported as 0, such as the log button with a
// single entry. In auto or skip mode it declines and leaves the click as it is.
bool UseClickOnRestingButton(const Scenario& s) {
  Mouse& mouse = Pointer();
  if (!mouse.Left || s.AutoActive || s.SkipActive) return false;
  for (uint8_t b = 1; b <= kWindowButtonCount; ++b) {
    if (!PtInRect(RectOf(s, b), mouse.X, mouse.Y)) continue;
    mouse.Left = 0;
    return true;
  }
  return false;
}

void CancelAutoSkip(Scenario& s) {
  Mouse& mouse = Pointer();
  App& app = TheApplication();
  for (uint8_t n : {kSkipButton, kAutoButton}) {
    uint8_t& on = n == kSkipButton ? s.SkipActive : s.AutoActive;
    if (!on || !(mouse.Right || mouse.Left)) continue;
    // Clearing the clicks here means one click ends one mode: after skip has been ended, the pass
    // for auto finds no click left.
    mouse.Right = mouse.Left = 0;
    on = 0;
    // The button is repainted in message mode only; elsewhere just the flag changes.
    if (app.AppMode == ModeMessage) {
      app.DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight};
      Redraw(Back(), s, n, kButtonNormal);
    }
  }
}
