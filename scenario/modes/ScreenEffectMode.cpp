/*
 * Plays one timed screen effect as three steps held in SubState: set-up, run and finish. Set-up
 * stores the kind and duration and makes the picture the effect needs, and later calls work from
 * those stored values, not from the arguments. The kinds fall into families (shift, flash, window,
 * wave, overlay), and each family has its own way of drawing onto the back buffer from Frame 0,
 * except the overlay, which is copied onto Frame 1. StepCounter carries the phase of the motion
 * from call to call. Finish puts the resting picture back and returns to the script.
 */
#include "scenario/modes/ScreenEffectMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GlobalObject.h"
#include "engine/effects/EffectDraw.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/modes/StoryModeSteps.h"
#include "scenario/modes/WindowPicture.h"

namespace {

enum : uint8_t { kSetUp = 0, kRun = 1, kFinish = 2 };

enum Kind : uint8_t {
  kQuake = 0,
  kShakeH = 1,
  kShakeV = 2,
  kFlashWhite = 3,
  kFlashRed = 4,
  kFlashBlue = 5,
  kWindowBob = 6,
  kWaveH = 7,
  kWaveV = 8,
  kWaveBoth = 9,
  kFlashBlack = 10,
  kOverlay = 11,
  kFlashBlack2 = 12,
  kOverlay2 = 13,
  kWindowSway = 14,
  kWindowRock = 15,
};

constexpr int32_t kWindowBobTop = 452;

struct Offset {
  int32_t x, y;
};
// Each table is indexed by the phase 0 to 3, so an effect repeats after four steps; the two shakes
// pass through rest between the extremes, the quake does not.
constexpr Offset kQuakeOffsets[4] = {{-16, -16}, {16, 16}, {16, -16}, {-16, 16}};
constexpr Offset kShakeHOffsets[4] = {{-16, 0}, {0, 0}, {16, 0}, {0, 0}};
constexpr Offset kShakeVOffsets[4] = {{0, -16}, {0, 0}, {0, 16}, {0, 0}};
// Where the window picture stands in each phase.
constexpr Offset kBobPlaces[4] = {{0, 452}, {0, 460}, {0, 468}, {0, 460}};
constexpr Offset kSwayPlaces[4] = {{-8, 460}, {0, 460}, {8, 460}, {0, 460}};
constexpr Offset kRockPlaces[4] = {{-8, 452}, {8, 468}, {8, 452}, {-8, 468}};

bool IsOverlay(uint8_t k) { return k == kOverlay || k == kOverlay2; }
// Relies on the quake and the two shakes holding the lowest kind numbers, 0 to 2.
bool IsShift(uint8_t k) { return k <= kShakeV; }
bool IsFlash(uint8_t k) { return (k >= kFlashWhite && k <= kFlashBlue) || k == kFlashBlack || k == kFlashBlack2; }
bool IsWindowKind(uint8_t k) { return k == kWindowBob || k == kWindowSway || k == kWindowRock; }
bool IsWave(uint8_t k) { return k >= kWaveH && k <= kWaveBoth; }

uint32_t FlashColour(uint8_t k) {
  switch (k) {
    case kFlashWhite: return 0xFFFFFF;
    case kFlashRed: return 0xAE0000;
    case kFlashBlue: return 0x00C0FF;
    default: return 0;  // the black flashes keep the new picture black
  }
}

// The phase of the stepped kinds: the counter may have wrapped, so it is read unsigned.
uint32_t Phase(const Scenario& s, uint32_t phases) { return static_cast<uint32_t>(s.StepCounter) % phases; }

// The addition is done unsigned so that a full counter wraps instead of overflowing a signed
// value.
void Advance(Scenario& s, uint32_t by) { s.StepCounter = static_cast<int32_t>(static_cast<uint32_t>(s.StepCounter) + by); }

// The area under the window picture that a window kind restores from the stage.
Rect WindowArea(uint8_t k) {
  // The bob moves only up and down, so the picture's own width is enough; sway and rock also shift
  // it 8 pixels sideways and need the full screen width. Bob and rock rise to row 452, while sway
  // stays on row 460.
  const int32_t bottom = kWindowTop + WindowPictureHeight();
  switch (k) {
    case kWindowBob: return {0, kWindowBobTop, WindowPictureWidth(), kScreenHeight};
    case kWindowSway: return {0, kWindowTop, kScreenWidth, bottom};
    default: return {0, kWindowBobTop, kScreenWidth, bottom};
  }
}

void SetUp(Scenario& s, uint8_t kind, uint32_t ms) {
  SetWholeStoryDirty();
  s.RunningKind = kind;
  s.RunningDuration = ms;
  auto& frames = Need(FrameTable, "FrameTable").Frame;
  // An overlay kind gets a new picture in its own frame and leaves Frame 1 alone, because Frame 1
  // is what the overlay is later copied onto.
  if (IsOverlay(kind)) {
    frames[kOverlayFrame] = MakePicture(kScreenWidth, kScreenHeight);
    s.OverlayKind = kind == kOverlay ? 1 : 2;
  } else {
    // For every other kind Frame 1 is a work picture: what it held is replaced here, and Finish
    // frees it.
    frames[1] = MakePicture(kScreenWidth, kScreenHeight);
    if (kind >= kFlashWhite && kind <= kFlashBlue) {
      if (Surface* work = frames[1]->GetSurface()) work->Fill(FlashColour(kind), nullptr);
    }
    // These calls overwrite the whole-stage rectangle set at the top, so the window kinds mark
    // only the strip they touch.
    if (kind == kWindowBob || kind == kWindowRock) SetStoryDirtyRect({0, kWindowBobTop, kScreenWidth, kScreenHeight});
    if (kind == kWindowSway) SetStoryDirtyRect({0, kWindowTop, kScreenWidth, kScreenHeight});
    // Waves that shift rows vertically leave out rows whose source falls outside the stage; this
    // copy gives those rows stage pixels to keep.
    if (IsWave(kind)) CopyWholeStage(StageBackBuffer(), FrameAt(0));
  }
  s.StageStartTime = s.StepTime = platform::TimeMs();
  s.StepCounter = 0;
  s.SubState = kRun;
}

void DrawStep(const Scenario& s, uint8_t kind) {
  ImageHandle* back = StageBackBuffer();
  ImageHandle* stage = FrameAt(0);
  // Flashes alternate between two pictures, the rest cycle through four places: a StepCounter of 6
  // gives phase 0 for a flash and phase 2 for a shake.
  const uint32_t phase = Phase(s, IsFlash(kind) ? 2 : 4);
  if (IsShift(kind)) {
    const Offset* offsets = kind == kQuake ? kQuakeOffsets : kind == kShakeH ? kShakeHOffsets : kShakeVOffsets;
    EffectDraw::CopyTo(back, stage, 0, 0, kScreenWidth, kScreenHeight, offsets[phase].x, offsets[phase].y);
  } else if (IsFlash(kind)) {
    // The counter starts at 0, so a flash opens with the colour and shows the stage on odd steps.
    CopyWholeStage(back, phase == 0 ? FrameAt(1) : stage);
  } else {
    const Offset* places = kind == kWindowBob ? kBobPlaces : kind == kWindowSway ? kSwayPlaces : kRockPlaces;
    // The stage must be restored before the window is drawn, or the picture from the previous
    // place would show beside and through the new one.
    CopyStageArea(back, stage, WindowArea(kind));
    DrawWindowPicture(back, places[phase].x, places[phase].y);
  }
}

// The last factor is 1/180, so the product is the angle in radians.
double SineOfDegrees(double degrees) { return std::sin(degrees * 3.141592653589793 * 0.005555555555555556); }

// Row i of the stage drawn at row i, moved sideways by h. A move to the left drops the
// columns that would come from past the stage's right edge.
void DrawShiftedRow(ImageHandle* back, ImageHandle* stage, int32_t source, int32_t row, int32_t h) {
  // With h = -10, columns 10 to 799 land on 0 to 789 and the last ten columns keep what the back
  // buffer already had.
  if (h > 0)
    EffectDraw::CopyTo(back, stage, 0, source, kScreenWidth, source + 1, h, row);
  else
    EffectDraw::CopyTo(back, stage, -h, source, kScreenWidth, source + 1, 0, row);
}

// With ms = 1000 and full = 32 the divisor is 201: 100 ms in gives 3200 / 201 = 15, and from 201
// ms on the result stays 32. The added 1 keeps the divisor above zero for times under 5 ms, and
// the 64-bit product cannot overflow.
int32_t Amplitude(uint32_t elapsed, uint32_t ms, int32_t full) {
  // Full size after a fifth of the time.
  const uint64_t a = static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(full) / (ms / 5 + uint64_t{1});
  return static_cast<int32_t>(std::min<uint64_t>(a, static_cast<uint64_t>(full)));
}

void DrawWaves(Scenario& s, uint8_t kind, uint32_t elapsed) {
  ImageHandle* back = StageBackBuffer();
  ImageHandle* stage = FrameAt(0);
  const int32_t a = Amplitude(elapsed, s.RunningDuration, 32);
  const int32_t b = Amplitude(elapsed, s.RunningDuration, 24);
  const double c = s.StepCounter;
  // Each row is one degree further along the sine, so a full wave spans 360 rows. With a = 32 and
  // c = 0, row 90 has h = 32.
  for (int32_t i = 0; i < kScreenHeight; ++i) {
    const int32_t h = static_cast<int32_t>(a * SineOfDegrees(c + i));
    if (kind == kWaveH) {
      DrawShiftedRow(back, stage, i, i, h);
    } else if (kind == kWaveV) {
      // Here the offset picks another source row instead of moving the row sideways: with h = 32,
      // row 90 shows stage row 122.
      const int32_t r = i + h;
      if (r > 0 && r < kScreenHeight) EffectDraw::CopyTo(back, stage, 0, r, kScreenWidth, r + 1, 0, i);
    } else {
      // The combined wave takes its vertical offset from a second sine that runs the other way
      // down the screen with the smaller amplitude b, and its sideways shift from h.
      const int32_t r = i + static_cast<int32_t>(b * SineOfDegrees(c - i + kScreenHeight));
      if (r > 0 && r < kScreenHeight) DrawShiftedRow(back, stage, r, i, h);
    }
  }
  // The waves advance once per call, not by the clock, so their speed follows the frame rate; only
  // their amplitude and end depend on time.
  Advance(s, kind == kWaveV ? 3 : 2);
}

void Run(Scenario& s) {
  if (StorySkipped(s, kSkipEveryInput)) {
    ClearStoryClick();
    s.SubState = kFinish;
    return;
  }
  const uint32_t now = platform::TimeMs();
  // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps.
  const uint32_t elapsed = now - s.StageStartTime;
  if (s.RunningDuration == 0 || elapsed > s.RunningDuration) {
    s.SubState = kFinish;
    return;
  }
  const uint8_t kind = s.RunningKind;
  if (IsShift(kind) || IsFlash(kind) || IsWindowKind(kind)) {
    const bool flashStep = IsFlash(kind);
    // At most one step is taken per call and the wait restarts from now, so a late frame delays
    // the motion instead of skipping phases.
    if (now - s.StepTime > (flashStep ? 120u : 96u)) {
      Advance(s, 1);
      s.StepTime = now;
    }
    DrawStep(s, kind);
  } else if (IsWave(kind)) {
    DrawWaves(s, kind, elapsed);
  } else if (IsOverlay(kind)) {
    // Finish makes this same copy, so an overlay whose run step was skipped or had no time still
    // reaches Frame 1.
    CopyWholeStage(FrameAt(1), FrameAt(kOverlayFrame));
    s.SubState = kFinish;
  }
}

void Finish(Scenario& s) {
  const uint8_t kind = s.RunningKind;
  ImageHandle* back = StageBackBuffer();
  if (IsShift(kind)) {
    CopyWholeStage(back, FrameAt(0));
    SetWholeStoryDirty();
  } else if (IsFlash(kind) || IsWave(kind)) {
    CopyWholeStage(back, FrameAt(0));
  } else if (IsWindowKind(kind)) {
    CopyStageArea(back, FrameAt(0), {0, kWindowBobTop, kScreenWidth, kScreenHeight});
    DrawWindowPicture(back, 0, kWindowTop);
  } else if (IsOverlay(kind)) {
    CopyWholeStage(FrameAt(1), FrameAt(kOverlayFrame));
  }
  // After an overlay, Frame 1 is the picture being composed and has to survive; for the other
  // kinds it was only the work picture.
  if (!IsOverlay(kind)) Need(FrameTable, "FrameTable").Frame[1].reset();
  ClearStoryClick();
  ReturnToScript(s);
}

}  // namespace

void UpdateScreenEffect(Scenario& s, uint8_t kind, uint32_t ms) {
  switch (s.SubState) {
    case kSetUp:
      SetUp(s, kind, ms);
      break;
    case kRun:
      Run(s);
      break;
    default:
      Finish(s);
      break;
  }
}
