#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// A black line runs across each 64-pixel band, then the old band slides off the new one.
// Bands go from the last to the first, each one step behind the one before it.
int EffectFlashBandsH(OSTREL_EFFECT_ARGS) {
  const int32_t n = h / 64 + 1;
  int32_t p = Mul(Add(Mul(h / 64 + 4, w), Mul(4, h)), level) / 256;
  for (int32_t b = n - 1; b >= 0; --b) {
    if (p < 1) break;
    const int32_t top = y + 64 * b;
    if (p <= w) {
      EffectDraw::FillClipped(dst, x, top, x + p, top + 2);
    } else if (p <= Mul(4, w)) {
      EffectDraw::FillClipped(dst, x, top, x + w, top + 2);
    } else {
      EffectDraw::CopyTo(dst, src, sx, sy + 64 * b, sx + w, sy + 64 * b + 64, x, top);
      EffectDraw::CopyTo(dst, src2, sx, sy + 64 * b, sx + w, sy + 64 * b + 64, x,
                         top + Sub(p, Mul(4, w)) / 4);
    }
    p = Sub(p, w);
  }
  return 0;
}

int EffectFlashBandsV(OSTREL_EFFECT_ARGS) {
  const int32_t n = w / 64 + 1;
  int32_t p = Mul(Mul(n + 7, h), level) / 256;
  for (int32_t b = n - 1; b >= 0; --b) {
    if (p < 1) break;
    const int32_t left = x + 64 * b;
    if (p <= h) {
      EffectDraw::FillClipped(dst, left, y + h - p, left + 2, y + h);
    } else if (p <= Mul(4, h)) {
      EffectDraw::FillClipped(dst, left, y, left + 2, y + h);
    } else {
      const int32_t s = Sub(p, Mul(4, h)) / 4;
      EffectDraw::CopyStretched(dst, src, sx + 64 * b, sy, sx + 64 * b + 64, sy + s, left, y, 64, s);
      EffectDraw::CopyStretched(dst, src2, sx + 64 * b, sy, sx + 64 * b + 64, sy + h, left, y + s, 64, h);
    }
    p = Sub(p, h);
  }
  return 0;
}
