/*
 * Takes the notice through states 0 to 4, one handler per Tick, each moving State on once its part
 * is done. Slots 0 and 1 hold the picture pair of both fades: first the old screen and the notice,
 * then black and the notice.
 */
#include "screens/CautionScreen.h"

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<CautionScreen> TheCautionScreen;

void CautionScreen::Tick(WindowHandle) {
  switch (State) {
    case 0: Init(); break;
    case 1: FadeIn(); break;
    case 2: Hold(); break;
    case 3: FadeOut(); break;
    case 4: Finish(); break;
    default: break;
  }
}

void CautionScreen::Init() {
  SetFullDirtyRect();
  TakeSnapshot(ScreenSlot(0));
  LoadPicture(ScreenSlot(1), SystemPicturePath(kPicture).c_str());
  // The notice starts in silence.
  if (CurrentBgm) {
    CurrentBgm->StopFade();
    CurrentBgm->Stop();
    CurrentBgm.reset();
  }
  StartStep(1);
}

void CautionScreen::FadeIn() {
  if (!Fade(kEffect, kFadeMs, FrameAt(1), FrameAt(0), kSkipAll)) return;
  ClearMouseLeft();
  StartStep(2);
}

void CautionScreen::Hold() {
  const SkipInputs in = SkipInputs::Read();
  // The effect skip does not cut this hold short: the notice is meant to be read.
  if (platform::TimeMs() - Start <= kHoldMs && !in.Right && !in.Left && !in.Ctrl) return;
  if (TheScenarioValues().CautionHoldReleasesCtrl) ClearMouseCtrl();
  ClearMouseLeft();
  ClearMouseRight();
  // Black replaces the old screen's snapshot, which is no longer needed once the fade-in has
  // ended.
  ScreenSlot(0) = MakePlainPicture(0x000000);
  SetFullDirtyRect();
  StartStep(3);
}

void CautionScreen::FadeOut() {
  // The frames are swapped compared with FadeIn: slot 0 comes in and the notice goes out.
  if (!Fade(kEffect, kFadeMs, FrameAt(0), FrameAt(1), kSkipAll)) return;
  ClearMouseLeft();
  State = 4;
}

void CautionScreen::Finish() {
  ScreenSlot(1).reset();
  State = 0;
  SetAppMode(ModeLogo);
}
