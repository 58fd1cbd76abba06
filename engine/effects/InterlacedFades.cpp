#include "engine/effects/EffectDraw.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"

using EffectDraw::ClipArea;
using EffectDraw::SurfaceOf;

// Every second row per call, alternating by the new picture's phase, so that the fade
// converges in dst from frame to frame.
namespace {

bool FinalOrNothing(ImageHandle* dst, ImageHandle* src, int32_t x, int32_t y, int32_t sx,
                    int32_t sy, int32_t w, int32_t h, int32_t level) {
  if (level < 1) return true;
  if (level >= 256) {
    EffectDraw::CopyTo(dst, src, sx, sy, sx + w, sy + h, x, y);
    return true;
  }
  return false;
}

void FlipPhase(ImageHandle* picture) {
  if (picture) picture->phase = picture->phase == 0 ? 1 : 0;
}

}  // namespace

int EffectInterlacedFade(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, x, y, sx, sy, w, h, level)) return 0;
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  if (d && s) {
    // Rows count from row 0 of both pictures; columns from x in dst and sx in src.
    const auto area = ClipArea(w, h, {{d, x, 0}, {s, sx, 0}});
    const int32_t first = src->phase != 0 ? 1 : 0;
    for (int32_t r = first; r < area.y1 && r < first + 2 * ((int64_t{h} + 1) / 2); r += 2) {
      if (r < area.y0) continue;
      PixelKernels::FadeToward(d->Row(r) + x + area.x0, s->Row(r) + sx + area.x0,
                               area.x1 - area.x0, level);
    }
  }
  FlipPhase(src);
  return 0;
}

// A fade through the new picture's negative, recomputed from both pictures.
int EffectInterlacedFade3(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, x, y, sx, sy, w, h, level)) return 0;
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  Surface* o = SurfaceOf(src2);
  if (d && s && o) {
    const auto area = ClipArea(w, h, {{d, x, 0}, {s, sx, 0}, {o, x, 0}});
    const int32_t first = src->phase != 0 ? 1 : 0;
    for (int32_t r = first; r < area.y1 && r < first + 2 * ((int64_t{h} + 1) / 2); r += 2) {
      if (r < area.y0) continue;
      PixelKernels::CrossFade(d->Row(r) + x + area.x0, s->Row(r) + sx + area.x0,
                              o->Row(r) + x + area.x0, area.x1 - area.x0, level, true);
    }
  }
  FlipPhase(src);
  return 0;
}
