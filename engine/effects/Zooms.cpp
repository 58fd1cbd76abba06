#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// Nearest-neighbour zooms centred in the area. A zoomed size of 0 or less draws nothing.
int EffectZoomIn(OSTREL_EFFECT_ARGS) {
  const int32_t zw = Mul(w, level) >> 8, zh = Mul(h, level) >> 8;
  if (zw <= 0 || zh <= 0) return 0;
  EffectDraw::CopyStretched(dst, src, sx, sy, sx + w, sy + h, w / 2 - zw / 2, h / 2 - zh / 2, zw, zh);
  return 0;
}

int EffectZoomInBlend(OSTREL_EFFECT_ARGS) {
  const int32_t zw = Mul(w, level) >> 8, zh = Mul(h, level) >> 8;
  if (zw <= 0 || zh <= 0 || (level & 0xFFFF) == 0) return 0;
  const int32_t ax = w / 2 - zw / 2, ay = h / 2 - zh / 2;
  if (level >= 256) {
    EffectDraw::CopyTo(dst, src, sx, sy, sx + w, sy + h, ax, ay);
    return 0;
  }
  const Size size{zw, zh};
  EffectDraw::BlendTo(dst, src, sx, sy, sx + w, sy + h, ax, ay, Grey(255 - level), Grey(level), &size);
  return 0;
}

// The old picture shrinks into the centre over the new one.
int EffectZoomOut(OSTREL_EFFECT_ARGS) {
  EffectDraw::CopyTo(dst, src, x, y, x + w, y + h, x, y);
  const int32_t zw = Mul(Sub(255, level), w) >> 8, zh = Mul(Sub(255, level), h) >> 8;
  if (zw <= 0 || zh <= 0) return 0;
  EffectDraw::CopyStretched(dst, src2, sx, sy, sx + w, sy + h, w / 2 - zw / 2, h / 2 - zh / 2, zw, zh);
  return 0;
}
