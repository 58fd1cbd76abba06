/*
 * Shows one picture in numbered steps, one per Tick: load, fade in, hold, fade to black, hand
 * over. Frame 1 keeps the notice throughout, while frame 0 is first the old screen the fade starts
 * from and then the black it ends on.
 */
#include "screens/WarningScreen.h"

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/LogoScreen.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<WarningScreen> TheWarningScreen;

void WarningScreen::Tick(WindowHandle) {
  switch (State) {
    case 0: Init(); break;
    case 1: FadeIn(); break;
    case 2: Hold(); break;
    case 3: FadeOut(); break;
    case 4: LogoScreen::Finish(State); break;
    default: break;
  }
}

void WarningScreen::Init() {
  // Entered from the story, whose last step may have left only the message area dirty.
  SetFullDirtyRect();
  LoadPicture(ScreenSlot(1), SystemPicturePath(kPicture).c_str());
  TakeSnapshot(ScreenSlot(0));
  StartStep(1);
}

void WarningScreen::FadeIn() {
  if (!Fade(kFadeInEffect, kFadeMs, FrameAt(1), FrameAt(0), kSkipCtrl | kSkipEffects)) return;
  StartStep(2);
}

void WarningScreen::Hold() {
  const SkipInputs in = SkipInputs::Read();
  // Exactly 5000 ms still holds; the step ends on the first frame past that, or at once with Ctrl
  // or the effect skip.
  if (platform::TimeMs() - Start <= kHoldMs && !in.Ctrl && !in.SkipEffects) return;
  ScreenSlot(0) = MakePlainPicture(0x000000);
  StartStep(3);
}

void WarningScreen::FadeOut() {
  // The frames change places against FadeIn: the notice in 1 is now the start and the black in 0
  // the target.
  if (!Fade(kFadeOutEffect, kFadeMs, FrameAt(0), FrameAt(1), kSkipCtrl | kSkipEffects)) return;
  State = 4;
}
