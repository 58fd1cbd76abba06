/*
 * Shows earlier history entries in the message window through a small state machine that Tick
 * advances one step a call: set up, one idle frame, input, one more idle frame, leave. ShownEntry
 * is the state shared by the drawing, the stepping and the voice replay; it counts from 1, so the
 * backlog is read at ShownEntry - 1. Input changes it through StepOlder and StepNewer, checks the
 * result, and then has DrawEntry paint the plate, window, buttons and text again into the back
 * buffer. Leaving clears the input flags and puts State back to 0.
 */
#include "scenario/history/LogReviewScreen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/history/BacklogEntries.h"
#include "scenario/history/HistoryScreens.h"
#include "scenario/history/HistoryText.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/sound/SpeakerVolume.h"
#include "scenario/text/TextRow.h"

std::unique_ptr<LogReviewScreen> TheLogReviewScreen;

namespace {

constexpr int32_t kFontHeight = 24;
constexpr uint32_t kInk = 0x0000FFFF;
constexpr int32_t kNameY = 425;
constexpr int32_t kNameCentre = 84;
constexpr int32_t kNameStep = 11;
constexpr int kOlderButton = 5;
constexpr int kNewerButton = 6;
// The position here is the look index of ButtonCells: 0 normal, 1 hover, 2 pressed. The
// constructor copies just these three; DrawEntry takes the disabled row straight from
// kWindowButtonRowY.
constexpr int kButtonLook[kWindowButtonLooks] = {kButtonNormal, kButtonHover, kButtonPressed, kButtonDisabled};

// The first program draws the special glyph the escape names from the sheet's second row;
// the second program draws the sheet's first cell for every escape.
Rect FirstProgramGaiji(int32_t n) { return Rect{24 * n, 25, 24 * n + 24, 50}; }
Rect SecondProgramGaiji(int32_t) { return Rect{0, 0, 24, 25}; }
// Indexed by the scenario's Id in ReviewStyle, so the order must follow the ids and the id must be
// 0 or 1.
constexpr Rect (*kGaijiCells[])(int32_t) = {FirstProgramGaiji, SecondProgramGaiji};

App& TheApplication() { return Need(TheApp, "TheApp"); }
ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }

HistoryTextStyle ReviewStyle() {
  HistoryTextStyle style;
  style.PenX = 72;
  style.PenY = 476;
  style.LinePitch = 30;
  style.HeightAfterRuby = kFontHeight;
  style.Ink = style.RubyInk = kInk;
  style.GaijiSheet = GaijiImage.get();
  style.GaijiCell = kGaijiCells[static_cast<size_t>(TheScenarioValues().Id)];
  return style;
}

}  // namespace

LogReviewScreen::LogReviewScreen() {
  for (int b = 0; b < kWindowButtonCount; ++b) {
    ButtonRects[b] = kWindowButtonRects[b];
    for (int c = 0; c < 3; ++c) {
      ButtonCells[b][c][0] = kWindowButtonCellX[b];
      ButtonCells[b][c][1] = kWindowButtonRowY[kButtonLook[c]];
    }
  }
}

// The idle states 1 and 3 each use up a call, so input is never read in the call that drew the
// first entry, nor the screen left in the call that asked for it.
void LogReviewScreen::Tick(WindowHandle) {
  switch (State) {
    case 0:
      Init();
      break;
    case 1:
      State = 2;
      break;
    case 2:
      Input();
      break;
    case 3:
      State = 4;
      break;
    case 4:
      Exit();
      break;
    default:
      break;
  }
}

void LogReviewScreen::Init() {
  BeginHistoryScreen(ModeLogReview);
  // With fewer than two entries there is nothing before the current message to show.
  if (TheApplication().BacklogCount < 2) {
    // Exit undoes the BeginHistoryScreen above and leaves State at 0; nothing has been drawn yet.
    Exit();
    return;
  }
  // The last entry belongs to the current message, so the review starts one before it: with 5
  // entries ShownEntry is 4, which reads index 3.
  ShownEntry = TheApplication().BacklogCount - 1;
  DrawEntry(true);
  State = 1;
}

// The button number n counts from 1, the arrays from 0. A look differs from another in its row
// alone, so the column comes from look 0 and the caller passes the row as cellY. With restore the
// stage and window are put back first, so that the former look does not show through; DrawEntry
// passes false because it has just painted the window.
void LogReviewScreen::DrawButton(int n, int32_t cellY, bool restore) {
  const Rect& r = ButtonRects[n - 1];
  if (restore) {
    RestoreStage(&Back(), r);
    DrawWindowBackground(&Back(), r);
  }
  const int32_t x = ButtonCells[n - 1][0][0];
  const Rect cell{x, cellY, x + (r.right - r.left), cellY + (r.bottom - r.top)};
  Back().BltAlpha(WindowPartsImage.get(), r.left, r.top, &cell, nullptr, nullptr);
}

void LogReviewScreen::DrawEntry(bool first) {
  App& app = TheApplication();
  const int32_t e = ShownEntry - 1;
  // The plate's area is restored even when this entry has no speaker, otherwise the name of the
  // entry shown before would stay.
  RestoreStage(&Back(), Rect{0, kPlateTop, NamePlateImage->GetWidth(), kPlateTop + NamePlateImage->GetHeight()});
  RestoreStage(&Back(), Rect{0, kWindowTop, WindowBaseImage->GetWidth(), kWindowTop + WindowBaseImage->GetHeight()});
  Back().BltAlpha(WindowBaseImage.get(), 0, kWindowTop, nullptr, nullptr, nullptr);
  for (int n = 1; n <= kWindowButtonCount; ++n) {
    int32_t row = kWindowButtonRowY[kButtonDisabled];
    if (n == kOlderButton || n == kNewerButton) {
      // Later drawings rely on HotButton, so Input must set it before it calls DrawEntry.
      const bool pressed = first ? n == kOlderButton : n == HotButton;
      row = ButtonCells[n - 1][pressed ? 2 : 0][1];
    }
    DrawButton(n, row, false);
  }
  app.DirtyRect = Rect{0, kPlateTop, kScreenWidth, kScreenHeight};
  Font& font = Need(TheFont, "TheFont");
  // The font is made anew for each entry because DrawHistoryText leaves it at whatever height the
  // last text ended with.
  font.CreateFont(kFontHeight, false);

  const std::string_view speaker = BacklogField(app, BacklogSpeaker, e);
  if (!speaker.empty()) {
    Back().BltAlpha(NamePlateImage.get(), 0, kPlateTop, nullptr, nullptr, nullptr);
    const int32_t bytes = static_cast<int32_t>(speaker.size());
    // Two bytes make one full-width character, and each one past the first moves the start 11 to
    // the left: a name of 6 bytes starts at 84 - 11 * 2 = 62.
    DrawTextRow(&Back(), speaker, kNameCentre - kNameStep * ((bytes - 2) / 2), kNameY, kInk);
  }
  const std::string_view text = BacklogField(app, BacklogText, e);
  const HistoryTextStyle style = ReviewStyle();
  if (IsRecordedChoice(text))
    DrawTextRow(&Back(), text, style.PenX, style.PenY, kRecordedChoiceInk);
  else
    DrawHistoryText(&Back(), text, style);
}

void LogReviewScreen::StepOlder() {
  DeleteVoice();
  // At the oldest entry the step stays put: max(1 - 1, 1) is 1.
  ShownEntry = std::max(ShownEntry - 1, 1);
}

void LogReviewScreen::StepNewer() {
  DeleteVoice();
  // May go one past the newest entry shown; the caller has to compare before drawing, since that
  // value means leaving.
  ++ShownEntry;
}

void LogReviewScreen::ReplayVoice() {
  const std::string voice(BacklogField(TheApplication(), BacklogVoice, ShownEntry - 1));
  // Returning here leaves a voice that is already playing alone, as ReplaceVoice is not reached.
  if (voice.empty() || Need(ConfigData, "ConfigData").VoiceOff) return;
  ReplaceVoice(voice, false, SpeakerVolume(voice), false);
}

void LogReviewScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  const int32_t newest = TheApplication().BacklogCount - 1;
  PrevHotButton = HotButton;
  HotButton = PtInRect(ButtonRects[kOlderButton - 1], mouse.X, mouse.Y)   ? kOlderButton
              : PtInRect(ButtonRects[kNewerButton - 1], mouse.X, mouse.Y) ? kNewerButton
                                                                          : 0;
  // Keys come before the mouse and return, so a frame carries out one action at most.
  if (keys.Left) {
    StepOlder();
    if (ShownEntry == 1)
      HotButton = 0;
    else
      HotButton = PrevHotButton = kOlderButton;
    // Both hot fields were set to the older button so that it is drawn pressed; in the next frame,
    // with the pointer elsewhere, the two differ and the button goes back to its normal look. At
    // entry 1 HotButton is 0 and the button is drawn normal at once.
    DrawEntry(false);
    keys.Left = 0;
    return;
  }
  if (keys.Right) {
    StepNewer();
    if (ShownEntry > newest) {
      State = 3;
    } else {
      HotButton = PrevHotButton = kNewerButton;
      DrawEntry(false);
    }
    keys.Right = 0;
    return;
  }
  if (HotButton != PrevHotButton) {
    if (HotButton) DrawButton(HotButton, ButtonCells[HotButton - 1][1][1], true);
    if (PrevHotButton) DrawButton(PrevHotButton, ButtonCells[PrevHotButton - 1][0][1], true);
  }
  if (mouse.Left) {
    if (HotButton == kOlderButton) {
      StepOlder();
      // HotButton is still the clicked button, so it is drawn pressed and keeps that look until
      // the pointer leaves it.
      DrawEntry(false);
    } else if (HotButton == kNewerButton) {
      StepNewer();
      if (ShownEntry > newest)
        State = 3;
      else
        DrawEntry(false);
    } else {
      ReplayVoice();
    }
    mouse.Left = 0;
  } else if (mouse.Right) {
    DeleteVoice();
    State = 3;
    mouse.Right = 0;
  }
}

// Also called from Init when there is nothing to show, so it must not rely on an entry having been
// drawn. State 0 makes a further Tick start from Init.
void LogReviewScreen::Exit() {
  State = 0;
  Mouse& mouse = Need(TheMouse, "TheMouse");
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  mouse.Left = 0;
  keys.Left = keys.Right = 0;
  LeaveHistoryScreen(ModeLogReview);
}
