/*
 * Animates the sprite slots over the stage. The first call only shows the bare stage; each run
 * call then copies Frame 0 to the back buffer, works out fade and position of the slots from the
 * clock and draws them. The finish call sets the slots to their targets, draws them into the back
 * buffer and Frame 0, and frees the pictures. The state lives in the scenario's SpriteSlot block,
 * whose value arrays are indexed by value first and slot second, and whose start values, targets
 * and times must be filled in before the run.
 */
#include "scenario/modes/SpriteMode.h"

#include <algorithm>
#include <limits>

#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/modes/Easing.h"
#include "scenario/modes/StoryModeSteps.h"

namespace {

enum : uint8_t { kStart = 0, kRun = 1, kFinish = 2 };

// Repeats the level in all three colour bytes, so 128 becomes 0x808080; it must lie in 0 to 255 or
// it would spill into the next byte.
uint32_t Grey(int32_t level) { return static_cast<uint32_t>(level) * 0x010101u; }

bool HasPicture(int k) { return SpriteImage[k] != nullptr; }

// DrawSlot uses the picture without a null check, so this test has to come first.
bool Drawable(const SpriteSlotBlock& b, int k) { return HasPicture(k) && b.Active[k] && b.Level[k] > 0; }

// A picture read from a 32-bit file blends by its own opacity as well.
void DrawSlot(ImageHandle* dst, const SpriteSlotBlock& b, int k) {
  Surface* d = dst ? dst->GetSurface() : nullptr;
  ImageHandle* picture = SpriteImage[k].get();
  Surface* p = picture->GetSurface();
  if (!d || !p) return;
  const int32_t level = b.Level[k];
  const auto& v = b.Current;
  const Rect source{v[kSourceX][k], v[kSourceY][k], v[kSourceX][k] + v[kSourceW][k], v[kSourceY][k] + v[kSourceH][k]};
  const Size stretch{v[kDestW][k], v[kDestH][k]};
  const int32_t x = v[kDestX][k], y = v[kDestY][k];
  const bool ownOpacity = p->BmpDepth() == 32;
  // Fade stops at 255, so a picture without its own opacity still goes through the blend after a
  // full fade-in and takes the keyed path only with a level of 256 or more. The test also keeps
  // 255 - level from going negative below.
  if (level >= (ownOpacity ? 255 : 256))
    d->BltKeyed(picture, x, y, &source, nullptr, nullptr);
  else if (ownOpacity)
    d->BltTinted(picture, x, y, Grey(255 - level), Grey(level), &source, &stretch, nullptr);
  else
    d->BltBlend(picture, x, y, Grey(255 - level), Grey(level), &source, &stretch, nullptr);
}

// Slots are drawn in index order, so a higher slot covers a lower one.
void DrawSlots(ImageHandle* dst, const SpriteSlotBlock& b) {
  for (int k = 0; k < kSpriteCount; ++k)
    if (Drawable(b, k)) DrawSlot(dst, b, k);
}

void Fade(SpriteSlotBlock& b, int k, uint32_t now) {
  if (b.Fading[k] != 1) return;
  const uint32_t u = now - b.FadeStart[k];
  const uint32_t n = b.FadeTime[k];
  // With FadeTime 999, 500 ms in gives 500 x 255 / 1000 = 127, which is level 127 fading in and
  // 128 fading out. The added 1 avoids a division by zero; the exact end value comes from the u >=
  // n tests.
  const uint64_t step = uint64_t{u} * 255 / (uint64_t{n} + 1);
  int16_t& level = b.Level[k];
  if (b.FadeDirection[k] == 0) {
    if (u >= n) level = 255;
    else if (level < 255) level = static_cast<int16_t>(std::min<uint64_t>(step, 255));
  } else {
    if (u >= n) level = 0;
    else if (level > 0) level = static_cast<int16_t>(255 - std::min<uint64_t>(step, 255));
  }
}

void Move(SpriteSlotBlock& b, uint8_t easing, int k, uint32_t now) {
  const uint32_t m = b.MoveTime[k];
  // A time of 0 means the slot does not move: its current values stay as they are, and
  // EaseSpriteValue is not given a zero time.
  if (m == 0) return;
  const uint32_t t = now - b.MoveStart[k];
  for (int v = 0; v < kSpriteValues; ++v)
    b.Current[v][k] = EaseSpriteValue(easing, b.Start[v][k], b.Target[v][k], b.Current[v][k], t, m);
}

bool AnyPicture() {
  for (int k = 0; k < kSpriteCount; ++k)
    if (HasPicture(k)) return true;
  return false;
}

// The run ends on the time of the slot that started it; a run that names no slot or has
// no sprite to show ends at once.
bool RunOver(const Scenario& s, uint32_t now) {
  const int k = s.ActiveSlot;
  // The slot number is checked before it indexes the time arrays below.
  if (k >= kSpriteCount || !AnyPicture()) return true;
  return now - s.SpriteSlot.MoveStart[k] >= s.SpriteSlot.TotalTime[k];
}

void Run(Scenario& s) {
  ImageHandle* back = StageBackBuffer();
  // Copying the stage first wipes the sprites from their previous places.
  CopyWholeStage(back, FrameAt(0));
  const uint32_t now = platform::TimeMs();
  SpriteSlotBlock& b = s.SpriteSlot;
  // On the call that ends the run the slots are still drawn with their last values; the targets
  // are applied by Finish on the next call.
  if (StorySkipped(s, kSkipEveryInput) || RunOver(s, now)) {
    ClearStoryClick();
    s.SubState = kFinish;
  } else {
    for (int k = 0; k < kSpriteCount; ++k) {
      Fade(b, k, now);
      Move(b, s.StageKind, k, now);
    }
  }
  DrawSlots(back, b);
}

void Finish(Scenario& s) {
  // The whole stage comes back, so no sprite is left where it was drawn before its end.
  SetWholeStoryDirty();
  ImageHandle* back = StageBackBuffer();
  CopyWholeStage(back, FrameAt(0));
  SpriteSlotBlock& b = s.SpriteSlot;
  for (int k = 0; k < kSpriteCount; ++k) {
    if (!HasPicture(k)) continue;
    for (int v = 0; v < kSpriteValues; ++v) b.Current[v][k] = b.Target[v][k];
    // When fades were in use, each slot with a picture takes the end level of its direction, even
    // if the run was cut short; level 0 then keeps a faded-out sprite from being drawn.
    if (b.SpriteFadeUsed) b.Level[k] = b.FadeDirection[k] == 0 ? 255 : 0;
    b.MoveTime[k] = 0;
  }
  DrawSlots(back, b);
  // Drawing into Frame 0 makes the sprites part of the stage, and it has to happen before the
  // pictures are freed.
  DrawSlots(FrameAt(0), b);
  for (auto& picture : SpriteImage) picture.reset();
  ClearStoryClick();
  ReturnToScript(s);
}

}  // namespace

int16_t EaseSpriteValue(uint8_t easing, int16_t s, int16_t g, int16_t c, uint32_t elapsed, uint32_t ms) {
  // A value with nothing to cover returns its current value, not the start.
  if (s == g) return c;
  const uint64_t span = uint64_t{ms} + 1;
  // Maps the elapsed time to 0 to 90 degrees: 500 ms of 999 gives 500 x 90 / 1000 = 45.
  const int degree = static_cast<int>(std::min<uint64_t>(uint64_t{elapsed} * 90 / span, 90));
  const double d = static_cast<double>(g) - s;
  double eased;
  switch (easing) {
    case kEaseSine:
    case kEaseCosine:
      eased = s + d * EasingFactor(easing, degree);
      break;
    case kEaseLogSine:
      if (degree == 0) return c;
      eased = s + d * EasingFactor(easing, degree);
      break;
    case kEaseLogCosine:
      // This curve is measured back from the target, so its factor is the share of the way still
      // to go.
      eased = g - d * EasingFactor(easing, degree);
      break;
    default: {
      // The distance is divided as a positive number and the sign put back afterwards, so both
      // directions round towards the start: from 15 to 0, 500 ms of 999 moves 7 and gives 8.
      const int64_t moved = static_cast<int64_t>(d > 0 ? d : -d) * int64_t{elapsed} / static_cast<int64_t>(span);
      eased = static_cast<double>(s) + (d > 0 ? moved : -moved);
      break;
    }
  }
  // Never past the target; the curves that reach log10(0) land on it.
  if (s > g) eased = std::max(eased, static_cast<double>(g));
  else eased = std::min(eased, static_cast<double>(g));
  const int32_t v = TruncateCoordinate(eased);
  // The limit above covers only the target side, so a value far beyond the start is clamped here
  // before it is narrowed to 16 bits.
  return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void UpdateSprites(Scenario& s) {
  switch (s.SubState) {
    case kStart:
      SetWholeStoryDirty();
      CopyWholeStage(StageBackBuffer(), FrameAt(0));
      s.SubState = kRun;
      break;
    case kRun:
      Run(s);
      break;
    default:
      Finish(s);
      break;
  }
}
