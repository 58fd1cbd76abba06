#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"

using namespace EffectMath;
using EffectDraw::ClipArea;
using EffectDraw::SurfaceOf;

// The cross-fade of the logo, caution and title screens: recomputed from both pictures.
int EffectRectFade(OSTREL_EFFECT_ARGS) {
  if (level < 0) return 0;
  if (level >= 256) {
    EffectDraw::CopyTo(dst, src, sx, sy, sx + w, sy + h, x, y);
    return 0;
  }
  if ((level & 0xFFFF) == 0) return 0;
  EffectDraw::PlainCopyTo(dst, src2, sx, sy, sx + w, sy + h, x, y);
  EffectDraw::BlendTo(dst, src, sx, sy, sx + w, sy + h, x, y, Grey(255 - level), Grey(level));
  return 0;
}

// Without an old picture the fade accumulates in dst (the pan's moving viewport).
int EffectCrossFade(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  Surface* o = src2 ? SurfaceOf(src2) : d;
  if (!d || !s || !o) return 0;
  const auto area = ClipArea(w, h, {{d, x, y}, {s, sx, sy}, {o, x, y}});
  for (int32_t r = area.y0; r < area.y1; ++r)
    PixelKernels::CrossFade(d->Row(y + r) + x + area.x0, s->Row(sy + r) + sx + area.x0,
                            o->Row(y + r) + x + area.x0, area.x1 - area.x0, level, false);
  return 0;
}

// Old picture to the grey new picture, then to its colours.
int EffectGreyBlend(OSTREL_EFFECT_ARGS) {
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  Surface* o = SurfaceOf(src2);
  if (!d || !s || !o) return 0;
  const auto area = ClipArea(w, h, {{d, x, y}, {s, x, y}, {o, x, y}});
  for (int32_t r = area.y0; r < area.y1; ++r)
    PixelKernels::GreyBlend(d->Row(y + r) + x + area.x0, s->Row(y + r) + x + area.x0,
                            o->Row(y + r) + x + area.x0, area.x1 - area.x0, level);
  return 0;
}
