#include <algorithm>
#include <cstring>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"
#include "engine/image/BlitKernels.h"
#include "engine/image/SurfaceMmx.h"

using namespace EffectMath;
using EffectDraw::CopyTo;

// Rows shifted sideways along a cosine; offsets are 16-bit values.
namespace {

void Wave(ImageHandle* dst, ImageHandle* src, int32_t x, int32_t y, int32_t w, int32_t h,
          int32_t level, int32_t phase) {
  const EffectTables* t = GetEffectTables();
  if (!t) return;
  for (int32_t i = 0; i < h; ++i) {
    const int32_t offset = static_cast<int16_t>(Mul(t->cosine[(i + phase) & 511], Sub(255, level)) >> 15);
    CopyTo(dst, src, 0, i, w, i + 1, x + offset, y + i);
  }
}

// The blending waves move whole 800-pixel rows of pictures of that width. When dst's rows
// are the rows read (y = 0) and every picture is distinct from dst, each row is drawn with
// the blits' own row kernels straight away instead of three clipped blits.
class WaveRows {
 public:
  WaveRows(ImageHandle* dst, ImageHandle* src, ImageHandle* other, int32_t y, int32_t h)
      : d_(EffectDraw::SurfaceOf(dst)), s_(EffectDraw::SurfaceOf(src)), o_(EffectDraw::SurfaceOf(other)) {
    const auto fits = [&](const Surface* p) { return p && p != d_ && p->Width() == 800 && p->Height() >= h; };
    usable_ = d_ && y == 0 && h >= 0 && d_->Width() == 800 && h <= d_->Height() && (!s_ || fits(s_)) &&
              (!o_ || fits(o_));
    blend_ = dynamic_cast<SurfaceMmx*>(d_) ? kernels_.blendMmx : kernels_.blendGeneric;
  }
  bool Usable() const { return usable_; }
  Surface* New() const { return s_; }
  Surface* Other() const { return o_; }

  // Keyed copy of p's row i to (at, i).
  void Keyed(const Surface* p, int32_t i, int32_t at) const {
    int32_t lo, n;
    if (Span(at, lo, n)) kernels_.keyed(d_->Row(i) + lo, p->Row(i) + (lo - at), n, p->ColorKey());
  }
  // Keyed copy of the first n pixels of p's row i in place.
  void KeyedInPlace(const Surface* p, int32_t i, int32_t n) const {
    if (n > 0) kernels_.keyed(d_->Row(i), p->Row(i), std::min(n, 800), p->ColorKey());
  }
  // dst's row i moved to (at, i), pixel by pixel from the left, so a move to the right
  // repeats the row's first at pixels.
  void Shift(int32_t i, int32_t at) const {
    int32_t lo, n;
    if (at == 0 || !Span(at, lo, n)) return;
    uint32_t* row = d_->Row(i);
    if (at < 0) return static_cast<void>(std::memmove(row, row - at, sizeof(uint32_t) * n));
    // The row is periodic from here on: double the repeated stretch each step.
    for (int32_t p = at; p < 800; p *= 2) std::memcpy(row + p, row, sizeof(uint32_t) * std::min(p, 800 - p));
  }
  // p's row i blended to (at, i) with factors grey(255 - k) and grey(k).
  void Blend(const Surface* p, int32_t i, int32_t at, int32_t k) const {
    int32_t lo, n;
    if (Span(at, lo, n)) blend_(d_->Row(i) + lo, p->Row(i) + (lo - at), n, Grey(Sub(255, k)), Grey(k));
  }

 private:
  static bool Span(int32_t at, int32_t& lo, int32_t& n) {
    if (at <= -800 || at >= 800) return false;
    lo = std::max(at, 0);
    n = std::min(at + 800, 800) - lo;
    return n > 0;
  }

  Surface* d_;
  Surface* s_;
  Surface* o_;
  bool usable_ = false;
  const BlitKernelSet& kernels_ = ActiveBlitKernels();
  BlendRowFn blend_;
};

}  // namespace

int EffectWave(OSTREL_EFFECT_ARGS) {
  Wave(dst, src, x, y, w, h, level, 0);
  return 0;
}

int EffectWave2(OSTREL_EFFECT_ARGS) {
  Wave(dst, src, x, y, w, h, level, -256);
  return 0;
}

// The old picture's rows swing while the new picture's rows fade in over them.
int EffectWaveBlend(OSTREL_EFFECT_ARGS) {
  const EffectTables* t = GetEffectTables();
  if (!t) return 0;
  const WaveRows rows(dst, src, src2, y, h);
  for (int32_t i = 0; rows.Usable() && i < h; ++i) {
    const int32_t at = Add(x, static_cast<int16_t>(Mul(t->cosine[8 * (i & 63)], Sub(255, level)) >> 16));
    if (rows.Other()) rows.Keyed(rows.Other(), i, at);
    if (level >= 1 && level <= 255 && rows.New()) {
      rows.Shift(i, at);
      rows.Blend(rows.New(), i, at, level);
    }
  }
  for (int32_t i = 0; !rows.Usable() && i < h; ++i) {
    const int32_t offset = static_cast<int16_t>(Mul(t->cosine[8 * (i & 63)], Sub(255, level)) >> 16);
    const int32_t at = x + offset;
    if (src2) CopyTo(dst, src2, 0, i, 800, i + 1, at, y + i);
    if (level >= 1 && level <= 255 && EffectDraw::SurfaceOf(src)) {
      EffectDraw::SelfCopy(dst, 0, i, 800, i + 1, at, y + i);
      EffectDraw::BlendTo(dst, src, 0, i, 800, i + 1, at, y + i, Grey(Sub(255, level)), Grey(level));
    }
  }
  return 0;
}

// The new picture's rows swing further as the level rises while the old one fades out.
int EffectWaveBlend2(OSTREL_EFFECT_ARGS) {
  const EffectTables* t = GetEffectTables();
  if (!t) return 0;
  const int32_t k = Sub(255, Mul(level, level) >> 8);
  const WaveRows rows(dst, src, src2, y, h);
  for (int32_t i = 0; rows.Usable() && i < h; ++i) {
    const int32_t offset = static_cast<int16_t>(Mul(t->cosine[8 * (i & 63)], level) >> 16);
    const int32_t at = Add(x, offset);
    if (x == 0 && w == 800 && rows.New()) {
      rows.KeyedInPlace(rows.New(), i, offset < 0 ? 800 : offset);
    } else if (offset < 0) {
      EffectDraw::Copy(dst, src, x, i, x + w, i + 1);
    } else {
      EffectDraw::Copy(dst, src, x, i, x + offset, i + 1);
    }
    if (rows.New()) rows.Keyed(rows.New(), i, at);
    if (k != 0 && rows.Other()) {
      rows.Shift(i, at);
      rows.Blend(rows.Other(), i, at, k);
    }
  }
  for (int32_t i = 0; !rows.Usable() && i < h; ++i) {
    const int32_t offset = static_cast<int16_t>(Mul(t->cosine[8 * (i & 63)], level) >> 16);
    const int32_t row = y + i, at = x + offset;
    if (offset < 0) EffectDraw::Copy(dst, src, x, row, x + w, row + 1);
    else EffectDraw::Copy(dst, src, x, row, x + offset, row + 1);
    CopyTo(dst, src, 0, i, 800, i + 1, at, row);
    if (k != 0 && EffectDraw::SurfaceOf(src2)) {
      EffectDraw::SelfCopy(dst, 0, i, 800, i + 1, at, row);
      EffectDraw::BlendTo(dst, src2, 0, i, 800, i + 1, at, row, Grey(255 - k), Grey(k));
    }
  }
  return 0;
}
