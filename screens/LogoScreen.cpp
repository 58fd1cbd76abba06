/*
 * Shows the logo picture, one step per Tick: a fade in from the previous screen, a hold, a fade to
 * white, then the title mode. Slot 1 keeps the logo throughout, while slot 0 holds first the
 * snapshot and later the white picture.
 */
#include "screens/LogoScreen.h"

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<LogoScreen> TheLogoScreen;

LogoScreen::LogoScreen() { SetFullDirtyRect(); }

void LogoScreen::Tick(WindowHandle) {
  switch (State) {
    case 0: Init(); break;
    case 1: FadeIn(); break;
    case 2: Hold(); break;
    case 3: FadeOut(); break;
    case 4: Finish(State); break;
    default: break;
  }
}

void LogoScreen::Init() {
  LoadPicture(ScreenSlot(1), SystemPicturePath(kPicture).c_str());
  TakeSnapshot(ScreenSlot(0));
  StartStep(1);
}

void LogoScreen::FadeIn() {
  if (!Fade(kEffect, kFadeMs, FrameAt(1), FrameAt(0), kSkipAll)) return;
  ClearMouseLeft();
  StartStep(2);
}

void LogoScreen::Hold() {
  const SkipInputs in = SkipInputs::Read();
  if (platform::TimeMs() - Start <= kHoldMs && !in.Ctrl && !in.SkipEffects && !in.Left) return;
  // Uses up the click that ended the hold, so that it does not also cut the fade out short.
  ClearMouseLeft();
  ScreenSlot(0) = MakePlainPicture(0xFFFFFF);
  StartStep(3);
}

void LogoScreen::FadeOut() {
  if (!Fade(kEffect, kFadeMs, FrameAt(0), FrameAt(1), kSkipAll)) return;
  ClearMouseLeft();
  State = 4;
}

// Tick passes State itself, so the zero written here makes the next showing begin with Init.
void LogoScreen::Finish(uint8_t& state) {
  ScreenSlot(1).reset();
  state = 0;
  SetAppMode(ModeTitle);
}
