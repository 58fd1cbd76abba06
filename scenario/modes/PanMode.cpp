/*
 * Moves a screen-sized viewport over the picture in frame ActiveSlot, from (PanX0, PanY0) to
 * (PanX1, PanY1) within PanTime ms. Run turns the elapsed time into a position and a fade level
 * and has Draw paint them into the back buffer. Finish then settles what the screen and frame 0
 * show in the end and frees the picture, and the call after that returns to the script. StageKind
 * holds the easing and PanDrawMode the kind of fade.
 */
#include "scenario/modes/PanMode.h"

#include <algorithm>

#include "engine/core/GlobalObject.h"
#include "engine/effects/DrawEffect.h"
#include "engine/effects/EffectDraw.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/modes/Easing.h"
#include "scenario/modes/StoryModeSteps.h"

namespace {

enum : uint8_t { kStart = 0, kRun = 1, kFinish = 2, kLeave = 3 };

constexpr uint32_t kCrossFade = 68;

// The part of the viewport at (x, y) that lies inside the picture, copied to its place on
// dst (keyed); the rest of dst keeps what it held.
void CopyViewport(ImageHandle* dst, ImageHandle* picture, int32_t x, int32_t y) {
  Surface* p = EffectDraw::SurfaceOf(picture);
  if (!p) return;
  // Worked out in 64 bits, because an eased coordinate may sit at the 32-bit limit, where adding
  // the screen size would overflow. With x -100 the copy starts at picture column 0 and lands at
  // column 100 of dst.
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + kScreenWidth, p->Width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + kScreenHeight, p->Height());
  if (left >= right || top >= bottom) return;
  EffectDraw::CopyTo(dst, picture, int32_t(left), int32_t(top), int32_t(right), int32_t(bottom),
                     int32_t(left - x), int32_t(top - y));
}

// The picture panned over; none for a slot that cannot hold one.
ImageHandle* PanPicture(const Scenario& s) { return IsPanFrame(s.ActiveSlot) ? FrameAt(s.ActiveSlot) : nullptr; }

// Needs elapsed below PanTime, which Run checks first; a PanTime of 0 therefore never reaches the
// divisions. At 500 of 2000 ms the level is 63 and the degree 22.
void Draw(const Scenario& s, uint32_t elapsed) {
  const uint32_t ms = s.PanTime;
  const uint16_t level = static_cast<uint16_t>(uint64_t{elapsed} * 255 / ms);
  const int degree = static_cast<int>(uint64_t{elapsed} * 90 / ms);
  const uint8_t easing = s.StageKind;
  // An unknown easing draws nothing, but its time still runs and Finish still sets the end
  // picture.
  if (easing > kEaseLogCosine) return;
  // The logarithmic curves start at log10(0): nothing is shown before the first degree.
  if ((easing == kEaseLogSine || easing == kEaseLogCosine) && degree == 0) return;
  const int32_t x = PanCoordinate(easing, s.PanX0, s.PanX1, elapsed, ms, degree);
  int32_t y = PanCoordinate(easing, s.PanY0, s.PanY1, elapsed, ms, degree);
  // The factor is negative in the first degrees: from y 100 to 300 at degree 3 it is about -0.28,
  // which would give y 43, and the clamp holds it at 100.
  if (easing == kEaseLogSine) y = std::clamp<int32_t>(y, std::min(s.PanY0, s.PanY1), std::max(s.PanY0, s.PanY1));

  ImageHandle* back = StageBackBuffer();
  ImageHandle* picture = PanPicture(s);
  switch (s.PanDrawMode) {
    case kPanPlain:
      CopyViewport(back, picture, x, y);
      break;
    case kPanFadeIn:
      DrawEffect(kCrossFade, back, picture, FrameAt(0), 0, 0, x, y, kScreenWidth, kScreenHeight, level, 0);
      break;
    case kPanFadeOut:
      DrawEffect(kCrossFade, back, picture, FrameAt(0), 0, 0, x, y, kScreenWidth, kScreenHeight, 255 - level, 0);
      break;
    case kPanFadeOver:
      // Over what the screen already holds; the sine easings have no form of this.
      if (easing != kEaseSine && easing != kEaseCosine)
        DrawEffect(kCrossFade, back, picture, nullptr, 0, 0, x, y, kScreenWidth, kScreenHeight, 255 - level, 0);
      break;
    default:
      break;
  }
}

void Run(Scenario& s) {
  const uint32_t elapsed = platform::TimeMs() - s.StageStartTime;
  // Running is decided on the time itself, so a stalled frame cannot wrap the level back.
  const bool running = elapsed < s.PanTime;
  const bool click = TheScenarioValues().PanEndsOnClick;
  // A click counts as a skip only where PanEndsOnClick is set; otherwise it stays pending for
  // whatever comes next.
  if (!running || StorySkipped(s, kSkipActive | kSkipHeldCtrl | kSkipEffectsSet | (click ? kSkipLeftClick : 0))) {
    if (click) ClearStoryClick();
    s.SubState = kFinish;
    return;
  }
  Draw(s, elapsed);
}

// Makes the back buffer and frame 0 agree. After a fade-out the untouched stage returns, after a
// fade over the screen its content becomes the stage, and in the other modes the picture is put at
// its end point on both. That gives the exact end position even after a skip or with the cosine
// easing, which runs back towards the start.
void Finish(Scenario& s) {
  ImageHandle* back = StageBackBuffer();
  ImageHandle* stage = FrameAt(0);
  if (s.PanDrawMode == kPanFadeOut) {
    CopyWholeStage(back, stage);
  } else if (s.PanDrawMode == kPanFadeOver) {
    CopyWholeStage(stage, back);
  } else {
    ImageHandle* picture = PanPicture(s);
    CopyViewport(back, picture, s.PanX1, s.PanY1);
    CopyViewport(stage, picture, s.PanX1, s.PanY1);
  }
  // Freed only after the last copy from it; the check keeps the index inside the table and spares
  // frame 0.
  if (IsPanFrame(s.ActiveSlot)) Need(FrameTable, "FrameTable").Frame[s.ActiveSlot].reset();
  s.SubState = kLeave;
}

}  // namespace

// Frame 0 is the stage itself, which Finish writes to, so it cannot also be the picture panned
// over.
bool IsPanFrame(int frame) { return frame >= 1 && frame < kFrameCount; }

int32_t PanCoordinate(uint8_t easing, int32_t v0, int32_t v1, uint32_t elapsed, uint32_t ms, int degree) {
  // Besides saving work, this avoids 0 times minus infinity, a NaN that would turn into coordinate
  // 0.
  if (v0 == v1) return v0;
  const int64_t d = int64_t{v1} - v0;
  if (easing == kEaseLinear) {
    // The distance is scaled without its sign, then the sign is put back: from 400 to 100 at 500
    // of 2000 ms it has moved 75, giving 325. ms must not be 0.
    const int64_t moved = (d > 0 ? d : -d) * int64_t{elapsed} / int64_t{ms};
    return static_cast<int32_t>(v0 + (d > 0 ? moved : -moved));
  }
  return TruncateCoordinate(v0 + static_cast<double>(d) * EasingFactor(easing, degree));
}

void UpdatePan(Scenario& s) {
  switch (s.SubState) {
    case kStart:
      SetWholeStoryDirty();
      s.StageStartTime = platform::TimeMs();
      s.SubState = kRun;
      // The first picture is drawn in the same call, and a pan of 0 ms goes straight on to
      // kFinish.
      Run(s);
      break;
    case kRun:
      Run(s);
      break;
    case kFinish:
      Finish(s);
      break;
    default:
      ReturnToScript(s);
      break;
  }
}
