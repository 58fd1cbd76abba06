/*
 * Drives one message through SubState, one step for each frame: Start sorts out speaker lines,
 * OpenWindow paints the window and creates the walk, Type writes characters, and Wait looks for a
 * reason to go on. The walk lives in s.Typing between frames, so typing can stop for a voice and
 * resume. Advance ends the message by setting SubState to 0 and handing control back to
 * ModeScript, and the next message relies on that reset.
 */
#include "scenario/message/MessageDisplay.h"

#include <memory>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/FastForward.h"
#include "scenario/ScreensOverStory.h"
#include "scenario/message/HiddenWindow.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/message/MessageWindowButtons.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/text/TextRules.h"

namespace {

constexpr uint32_t kIconFrameMs = 180;
constexpr uint32_t kAutoWaitMs = 1500;
// Speeds below this one type with a pause; this one writes the text whole.
constexpr uint8_t kWholeTextSpeed = 4;
const Rect kTextArea{72, 452, 730, 560};

App& TheApplication() { return Need(TheApp, "TheApp"); }
Mouse& Pointer() { return Need(TheMouse, "TheMouse"); }
Keyboard& Keys() { return Need(TheKeyboard, "TheKeyboard"); }
ConfigBlock& Config() { return Need(ConfigData, "ConfigData"); }
ImageHandle* Back() { return &Need(BackBuffer, "BackBuffer"); }

// Leaves the message for the next command, marked read. Auto mode lets the effect on
// channel 0 play on.
void Advance(Scenario& s, bool keepEffect) {
  Pointer().Left = 0;
  DeleteVoice();
  if (!keepEffect) DeleteSe(0);
  Config().SetReadFlag(s.MessageId);
  s.SubState = 0;
  TheApplication().AppMode = ModeScript;
  // The name is good for one message; without the reset the next one would show the plate even
  // with no speaker line before it.
  s.SpeakerName.reset();
}

void Start(Scenario& s, std::string_view text) {
  if (IsSpeakerLine(text)) {
    // SubState stays 0 here, so the message that follows also begins in Start, with this name
    // waiting for OpenWindow.
    s.SpeakerName = std::string(SpeakerNameOf(text));
    Pointer().Left = 0;
    TheApplication().AppMode = ModeScript;
    return;
  }
  s.SubState = 1;
}

void OpenWindow(Scenario& s, std::string_view text) {
  // Skip stops at the first message that may not be passed.
  if (!MessagePassable(s)) s.SkipActive = 0;
  ImageHandle* back = Back();
  const int32_t plateW = NamePlateImage->GetWidth(), plateH = NamePlateImage->GetHeight();
  // The plate's area is cleared whether or not this message has a speaker, which removes the plate
  // of the message before. The window goes on next, and the buttons and plate on top of it.
  RestoreStage(Back(), Rect{0, kPlateTop, plateW, kPlateTop + plateH});
  const int32_t windowW = WindowBaseImage->GetWidth(), windowH = WindowBaseImage->GetHeight();
  RestoreStage(Back(), Rect{0, kWindowTop, windowW, kWindowTop + windowH});
  back->BltAlpha(WindowBaseImage.get(), 0, kWindowTop, nullptr, nullptr, nullptr);
  DrawOpeningButtons(s);
  if (s.SpeakerName) {
    back->BltAlpha(NamePlateImage.get(), 0, kPlateTop, nullptr, nullptr, nullptr);
    DrawSpeakerName(*s.SpeakerName);
  }
  // A new walk: nothing of the message before (an open ruby, its pen) carries over.
  s.Typing = std::make_unique<MessageTyping>(text, Need(TheFont, "TheFont").Size());
  s.TextIndex = 0;
  s.LineBytes = 0;
  s.PenX = static_cast<int16_t>(s.Typing->Walker.PenX());
  s.PenY = static_cast<int16_t>(s.Typing->Walker.PenY());
  s.RubyOpen = 0;
  App& app = TheApplication();
  app.DirtyRect = Rect{0, kPlateTop, windowW, kScreenHeight};
  s.SubState = 2;
  s.HotButton = s.PrevHotButton = 0;
  app.BacklogCount += 1;  // the entry the text command wrote now counts
}

void Completed(Scenario& s) {
  s.SubState = 3;
  // Auto mode counts its wait from this moment when no voice is present.
  s.TextDoneTime = platform::TimeMs();
}

void Type(Scenario& s) {
  const Mouse& mouse = Pointer();
  const bool passable = MessagePassable(s);
  // Ctrl and skip write the text whole only if the message may be passed. A click does so on any
  // message, but not in auto or skip mode, where clicks are not meant for the text.
  const bool whole = (mouse.Ctrl && passable) || (s.SkipActive && passable) ||
                     (mouse.Left && !s.AutoActive && !s.SkipActive) || Config().MessageSpeed == kWholeTextSpeed;
  if (whole) {
    while (!s.Typing->Walker.Done())
      if (TypeStep(s, false) == StepEnd::Voice) return;
    Completed(s);
    // Wait would otherwise take the same click as the wish to leave the message.
    Pointer().Left = 0;  // the click that asked for the whole text is used up
    // Set after the loop because the steps inside may have left a rectangle around a single glyph.
    TheApplication().DirtyRect = kTextArea;
    return;
  }
  if (TypeStep(s, true) == StepEnd::Voice) return;
  if (s.Typing->Walker.Done()) Completed(s);
  const uint8_t speed = Config().MessageSpeed;
  // The pause shrinks by 50 ms a level: speed 0 sleeps 200 ms, speed 3 sleeps 50 ms. It holds up
  // the calling thread.
  if (speed < kWholeTextSpeed) platform::SleepMs(200 - 50u * speed);
}

void AnimateClickIcon(Scenario& s) {
  const uint32_t now = platform::TimeMs();
  // The subtraction is unsigned, so the elapsed time comes out right even when the clock value
  // wraps.
  if (now - s.IconTime <= kIconFrameMs) return;
  s.IconFrame = (s.IconFrame + 1) % 8;
  const Rect r{s.PenX + 4, s.PenY, s.PenX + 28, s.PenY + 24};
  RestoreStage(Back(), r);
  DrawWindowBackground(Back(), r);
  // The eight frames lie side by side in the sheet: frame 3 is cut from x 72 to 96, and frame 7 is
  // followed by frame 0.
  const int32_t cellX = 24 * static_cast<int32_t>(s.IconFrame);
  const Rect cell{cellX, 0, cellX + 24, 24};
  Back()->BltAlpha(ClickIconImage.get(), r.left, r.top, &cell, nullptr, nullptr);
  s.IconTime = now;
  TheApplication().DirtyRect = Rect{s.PenX + 4, s.PenY, s.PenX + 29, s.PenY + 25};
}

// The log review opens over the message when it has a screen and there is an earlier
// message to show.
bool CanOpenLogReview() {
  const App& app = TheApplication();
  return app.BacklogCount > 1 && app.Modes.HasScreen(ModeLogReview);
}

void Wait(Scenario& s) {
  Mouse& mouse = Pointer();
  Keyboard& keys = Keys();
  // Returns in either case, so auto and skip mode cannot move the story on while the window is
  // hidden.
  if (s.WindowHidden) {
    if (mouse.Right || mouse.Left || keys.Space) ShowWindow(s);
    return;
  }
  s.PrevHotButton = s.HotButton;
  s.HotButton = HitWindowButton(s);
  // A change of hot button takes up the whole frame with its redraw; clicks and keys are looked at
  // once the pointer has settled.
  if (s.HotButton != s.PrevHotButton) {
    DrawButtonHover(s, s.HotButton, s.PrevHotButton);
    return;
  }
  // These come before the test for leaving, so a click they use up does not also advance the
  // message.
  if (ClickWindowButton(s, s.HotButton) || UseClickOnRestingButton(s)) return;

  if (mouse.Right || keys.Space) {
    HideWindow(s);
  } else if (keys.Left && CanOpenLogReview()) {
    DeleteVoice();
    DeleteSe(0);
    OpenScreenOverStory(ModeLogReview);
    keys.Left = 0;
  } else if (mouse.Left && !s.AutoActive && !s.SkipActive) {
    Advance(s, false);
  } else if (MessageFastForwarded(s)) {
    Advance(s, false);
  } else if (s.AutoActive) {
    // An existing voice decides alone: auto mode waits for its end however long it takes, and the
    // 1500 ms apply only without one.
    if (CurrentVoice) {
      if (CurrentVoice->IsFinished()) Advance(s, true);
    } else if (platform::TimeMs() - s.TextDoneTime > kAutoWaitMs) {
      Advance(s, true);
    }
  } else {
    AnimateClickIcon(s);
  }
}

}  // namespace

bool MessageFastForwarded(const Scenario& s) {
  return (Pointer().Ctrl || s.SkipActive) && MessagePassable(s);
}

void UpdateMessage(Scenario& s, const char* text) {
  // Only a text command enters the mode, and with its message.
  if (!text) return;
  const std::string_view message(text);
  switch (s.SubState) {
    case 0:
      Start(s, message);
      break;
    case 1:
      OpenWindow(s, message);
      break;
    case 2:
      // Typing goes on where it stopped; without a walk (nothing opened this window) it
      // starts at the text's beginning.
      if (!s.Typing) s.Typing = std::make_unique<MessageTyping>(message, Need(TheFont, "TheFont").Size());
      Type(s);
      break;
    case 3:
      Wait(s);
      break;
    default:
      break;
  }
}
