/*
 * Keeps the petals as plain numbers and moves and draws them when the caller asks. Scatter gives
 * each petal its first values, Step moves them and hands those past an edge to Respawn, and the
 * drawing only reads the result, so two draws between steps show the same petals. Scatter leaves
 * StepClock alone; the caller sets it to start the timing.
 */
#include "second/PetalField.h"

#include "engine/effects/Random.h"
#include "engine/image/ImageHandle.h"

namespace {

// Each value is drawn anew.
int32_t Below(uint32_t n) { return static_cast<int32_t>(Random::Next32() % n); }
// 2, 3 or 4 and never 0, so every petal reaches an edge in the end.
int32_t StepSize() { return Below(3) + 2; }

}  // namespace

void PetalField::Scatter() {
  for (int set = 0; set < kPetalSets; ++set) {
    Set& s = Sets[size_t(set)];
    for (int i = 0; i < kCounts[set]; ++i) {
      s.X[size_t(i)] = Below(kScreenWidth);
      s.Y[size_t(i)] = Below(kScreenHeight);
      s.Dx[size_t(i)] = StepSize();
      s.Dy[size_t(i)] = StepSize();
      s.Column[size_t(i)] = Below(kVariants) * kCellSizes[set];
    }
  }
}

// Back into the band above the screen and partly left of it, from which the flock keeps
// coming in.
void PetalField::Respawn(int set, int i) {
  Set& s = Sets[size_t(set)];
  s.X[size_t(i)] = Below(800) - 400;
  s.Y[size_t(i)] = Below(400) - 400;
  s.Dx[size_t(i)] = StepSize();
  s.Dy[size_t(i)] = StepSize();
  s.Column[size_t(i)] = Below(kVariants) * kCellSizes[set];
}

bool PetalField::Step(uint32_t now) {
  // The unsigned difference stays right when the millisecond clock wraps.
  if (now - StepClock <= kStepMs) return false;
  Frame = (Frame + 1) % kFrames;
  for (int set = 0; set < kPetalSets; ++set) {
    Set& s = Sets[size_t(set)];
    for (int i = 0; i < kCounts[set]; ++i) {
      s.X[size_t(i)] += s.Dx[size_t(i)];
      s.Y[size_t(i)] += s.Dy[size_t(i)];
      if (s.X[size_t(i)] > kScreenWidth || s.Y[size_t(i)] > kScreenHeight) Respawn(set, i);
    }
  }
  // Taking now instead of adding kStepMs makes a long pause cost one step, with no catching up.
  StepClock = now;
  return true;
}

void PetalField::DrawSet(int set, ImageHandle& target, ImageHandle* sheet, PetalBlit blit, int32_t strength) const {
  if (set < 0 || set >= kPetalSets || !sheet) return;
  // A negative strength would become a huge unsigned factor below; Alpha does not use it.
  if (blit == PetalBlit::Tinted && strength <= 0) return;
  Surface* dst = target.GetSurface();
  if (!dst) return;
  const Set& s = Sets[size_t(set)];
  const int32_t size = kCellSizes[set];
  const int32_t top = Frame * size;
  const uint32_t g = static_cast<uint32_t>(strength > 255 ? 255 : strength);
  // The same weight for each colour byte: strength 64 gives 0x404040 for the petal and 0xBFBFBF
  // for the screen.
  const uint32_t srcFactor = g * 0x010101u, dstFactor = (255u - g) * 0x010101u;
  // Petals wholly outside the screen are passed to the blit all the same: it clips them.
  for (int i = 0; i < kCounts[set]; ++i) {
    const Rect cell{s.Column[size_t(i)], top, s.Column[size_t(i)] + size, top + size};
    const int32_t x = s.X[size_t(i)], y = s.Y[size_t(i)];
    if (blit == PetalBlit::Alpha)
      dst->BltAlpha(sheet, x, y, &cell, nullptr, nullptr);
    else if (g == 255)
      dst->BltKeyed(sheet, x, y, &cell, nullptr, nullptr);
    else
      dst->BltTinted(sheet, x, y, dstFactor, srcFactor, &cell, nullptr, nullptr);
  }
}

void PetalField::Draw(ImageHandle& target, const PetalSheets& sheets, PetalBlit blit, int32_t strength) const {
  for (int set = 0; set < kPetalSets; ++set) DrawSet(set, target, sheets[size_t(set)], blit, strength);
}
