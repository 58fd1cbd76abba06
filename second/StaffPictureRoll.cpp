/*
 * Plays a slide show as a state machine that Tick moves on. Build takes a snapshot and loads
 * picture 0; then FadeIn, Hold and NextPicture repeat, sharing Counter and Start. After the last
 * fade the loop ends in WaitClick instead of Hold.
 */
#include "second/StaffPictureRoll.h"

#include <cstdio>

#include "engine/core/AppMode.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/ScreenSlots.h"

std::unique_ptr<StaffPictureRoll> TheStaffPictureRoll;

namespace {

void LoadStaffPicture(int index) {
  char name[16];
  std::snprintf(name, sizeof name, StaffPictureRoll::kPictureFormat, index);
  LoadPicture(ScreenSlot(1), SystemPicturePath(name).c_str());
}

}  // namespace

void StaffPictureRoll::Tick(WindowHandle window) {
  if (AnyRouteFlag({kSkipFlag})) CheckSkip();
  switch (State) {
    case kBuild: Build(); break;
    case kFadeIn: FadeIn(); break;
    case kHold: Hold(); break;
    case kNextPicture: NextPicture(); break;
    case kWaitClick: WaitClick(); break;
    case kFadeOut: FadeOut(kFadeOutMs); break;
    case kFinish: Finish(window); break;
    default: break;
  }
}

void StaffPictureRoll::Build() {
  SetFullDirtyRect();
  TakeSnapshot(ScreenSlot(0));
  LoadStaffPicture(0);
  Counter = 0;
  StartStep(kFadeIn);
}

void StaffPictureRoll::FadeIn() {
  // Neither Ctrl nor the effect skip shortens the pictures' fades.
  if (!Fade(kFadeEffect, kFadeInMs, FrameAt(1), FrameAt(0), 0)) return;
  Start = platform::TimeMs();
  // Counter is now both the number of pictures shown and the index of the next one: after
  // staff00.bmp it is 1 and NextPicture loads staff01.bmp. After index 28 it reaches 29, and no
  // further picture is loaded.
  ++Counter;
  State = Counter < kPictureCount ? kHold : kWaitClick;
}

void StaffPictureRoll::Hold() {
  if (FadeLevel(platform::TimeMs() - Start, kHoldMs) < 255) return;
  if (Counter == kMusicAfterPicture) StartRollMusic(kMusic);
  StartStep(kNextPicture);
}

void StaffPictureRoll::NextPicture() {
  LoadStaffPicture(Counter);
  CopyBackBufferInto(FrameAt(0));
  // The start stays: the next fade counts from the end of the hold.
  State = kFadeIn;
}
