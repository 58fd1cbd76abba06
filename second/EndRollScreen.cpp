#include "second/EndRollScreen.h"

#include "engine/core/AppMode.h"
#include "engine/effects/DrawEffect.h"
#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/ScenarioValues.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"
#include "second/CreditStrip.h"
#include "second/RollCell.h"

std::unique_ptr<EndRollScreen> TheEndRollScreen;

namespace {

constexpr int kOldSlot = 1;    // black; during the scroll, left the picture shown before
constexpr int kStripSlot = 2;
constexpr int kSheetSlot = 3;
constexpr int kNextSlot = 4;   // black with the picture fading in

ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }

void PutCell(int index) {
  const Rect cell = RollCell(index);
  ScreenSlot(kNextSlot)->BltKeyed(FrameAt(kSheetSlot), EndRollScreen::kPictureX, EndRollScreen::kPictureY, &cell,
                                  nullptr, nullptr);
}

}  // namespace

bool EndRollSkipAllowed() { return AnyRouteFlag({0, 1, 3, 5}); }

void EndRollScreen::Tick(WindowHandle window) {
  if (EndRollSkipAllowed()) CheckSkip();
  switch (State) {
    case kBuild: Build(); break;
    case kStart: BeginRoll(); break;
    case kScroll: Scroll(); break;
    case kWait: Wait(); break;
    case kFadeOut: FadeOut(); break;
    case kFinish: Finish(window); break;
    default: break;
  }
}

void EndRollScreen::Build() {
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(kOldSlot) = MakePlainPicture(0x000000);
  LoadPicture(ScreenSlot(kStripSlot), SystemPicturePath(kCreditStripPicture).c_str());
  LoadPicture(ScreenSlot(kSheetSlot), SystemPicturePath(kRollSheetPicture).c_str());
  SetFullDirtyRect();
  StartStep(kStart);
}

void EndRollScreen::BeginRoll() {
  // Ctrl cuts the fade to black short and is let go.
  if (!Fade(kFadeEffect, kFadeInMs, FrameAt(kOldSlot), FrameAt(0), kSkipCtrl | kSkipEffects)) return;
  ClearMouseCtrl();
  StartRollMusic(kMusic);
  ScreenSlot(kNextSlot) = MakePlainPicture(0x000000);
  PutCell(PictureIndex());
  StartStep(kScroll);
  PictureStart = Start;
}

void EndRollScreen::Scroll() {
  const uint32_t now = platform::TimeMs();
  Elapsed = now - Start;
  const int32_t p = static_cast<int32_t>(RollPosition(Elapsed, kCreditStripSteps, kScrollMs));
  if (p >= int32_t(kCreditStripSteps)) {
    StartStep(kWait);
    return;
  }
  DrawStrip(p);
  DrawPictures();
}

void EndRollScreen::DrawStrip(int32_t p) {
  Rect column{kCreditStripX, 0, kCreditStripX + kCreditStripWidth, kScreenHeight};
  CreditStripPart part = CreditStripAt(p);
  if (p >= kEndRises) {
    // The last rows stay where the frame before drew them; what lies above them is
    // cleared and drawn higher each frame until it has left the screen.
    column.bottom = kEndGone - p;
    part.Rows.bottom = kStandingEnd;
  }
  if (p >= kEndGone) return;
  Back().GetSurface()->Fill(0x000000, &column);
  Back().BltAlpha(FrameAt(kStripSlot), kCreditStripX, part.Y, &part.Rows, nullptr, nullptr);
}

void EndRollScreen::DrawPictures() {
  const uint32_t now = platform::TimeMs();
  const uint32_t shown = now - PictureStart;
  if (shown > kPictureMs) {
    // The picture that has come in becomes the old one; the next cell comes in over it.
    ++PictureIndex();
    const Rect left{0, 0, kPictureAreaWidth, kScreenHeight};
    Back().BltKeyed(FrameAt(kNextSlot), 0, 0, &left, nullptr, nullptr);
    ScreenSlot(kOldSlot)->BltKeyed(FrameAt(kNextSlot), 0, 0, &left, nullptr, nullptr);
    PutCell(PictureIndex());
    PictureStart = now;
    return;
  }
  const int32_t level = static_cast<int32_t>(RollPosition(shown, 256, kPictureMs));
  DrawEffect(kPictureEffect, &Back(), FrameAt(kNextSlot), FrameAt(kOldSlot), 0, 0, 0, 0, kPictureAreaWidth,
             kScreenHeight, level, 0);
}

void EndRollScreen::Wait() {
  const SkipInputs in = SkipInputs::Read();
  if (!in.Left && platform::TimeMs() - Start <= kWaitMs) return;
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(kOldSlot) = MakePlainPicture(0x000000);
  ClearMouseLeft();
  StartStep(kFadeOut);
}

void EndRollScreen::FadeOut() {
  // Not shortened by Ctrl or the effect skip; the last frame drawn stays and Finish
  // follows.
  if (!FadeFrame(kFadeEffect, kFadeOutMs, FrameAt(kOldSlot), FrameAt(0))) return;
  State = kFinish;
}
