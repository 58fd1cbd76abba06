#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"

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
  for (int32_t i = 0; i < h; ++i) {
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
  for (int32_t i = 0; i < h; ++i) {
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
