/*
 * Moves a screen from step to step and draws its timed fades. StartStep sets the clock; each later
 * tick turns the time since then into a level and either draws one frame or ends the fade. The
 * extras fades lead from slot 0 to slot 1, so both are filled before their step starts.
 */
#include "screens/ScreenBase.h"

#include "engine/core/GlobalObject.h"
#include "engine/effects/DrawEffect.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

namespace {
constexpr int kExtrasEffect = 4;  // the interlaced cross-fade
constexpr uint32_t kExtrasFadeMs = 1000;

}  // namespace

bool ScreenBase::FadeFrame(int effect, uint32_t duration, ImageHandle* newPicture, ImageHandle* oldPicture) {
  Elapsed = platform::TimeMs() - Start;
  // For 1000 ms, 500 ms gives level 127 and 999 ms gives 254; only the full time reaches 255.
  const uint16_t level = FadeLevel(Elapsed, duration);
  if (level >= 255) return true;
  DrawEffect(effect, &Need(BackBuffer, "BackBuffer"), newPicture, oldPicture, 0, 0, 0, 0, kScreenWidth,
             kScreenHeight, level, 0);
  return false;
}

bool ScreenBase::Fade(int effect, uint32_t duration, ImageHandle* newPicture, ImageHandle* oldPicture,
                      uint8_t skips) {
  const SkipInputs in = SkipInputs::Read();
  const bool skip = ((skips & kSkipCtrl) && in.Ctrl) || ((skips & kSkipEffects) && in.SkipEffects) ||
                    ((skips & kSkipClick) && in.Left);
  if (skip) {
    // A skipped frame bypasses FadeFrame, so Elapsed is stored here instead.
    Elapsed = platform::TimeMs() - Start;
  } else if (!FadeFrame(effect, duration, newPicture, oldPicture)) {
    return false;
  }
  CopyWholeToBackBuffer(newPicture);
  return true;
}

void ScreenBase::StartStep(uint8_t next) {
  State = next;
  Start = platform::TimeMs();
  Elapsed = 0;
}

void ScreenBase::ExtrasFade(uint8_t next, bool copyAtEnd) {
  const SkipInputs in = SkipInputs::Read();
  if (in.Ctrl || in.SkipEffects) {
    ClearMouseCtrl();
    CopyWholeToBackBuffer(FrameAt(1));
  } else if (FadeFrame(kExtrasEffect, kExtrasFadeMs, FrameAt(1), FrameAt(0))) {
    if (copyAtEnd) CopyWholeToBackBuffer(FrameAt(1));
  } else {
    return;
  }
  // Set without StartStep: Start and Elapsed keep the finished fade's values.
  State = next;
}

void ScreenBase::BeginExtrasScreen(const char* picture, const char* looks) {
  TakeSnapshot(ScreenSlot(0));
  LoadPicture(ScreenSlot(1), SystemPicturePath(picture).c_str());
  LoadPicture(ScreenSlot(2), SystemPicturePath(looks).c_str());
  StartStep(1);
}

// The step numbers are literals, so a screen using these fades must number its steps alike: 1
// fade-in, 2 input, 3 fade-out, 4 exit.
void ScreenBase::ExtrasFadeIn() { ExtrasFade(2, false); }
void ScreenBase::ReplayFadeOut() { ExtrasFade(4, true); }
void ScreenBase::MuseumFadeOut() { ExtrasFade(4, false); }

void ScreenBase::BeginFadeToBlack() {
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(1) = MakePlainPicture(0x000000);
  StartStep(3);
}
