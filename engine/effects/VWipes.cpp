#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// A V whose point moves across the area; each row shows the whole source row squeezed
// into the V's span.
namespace {

void VWipe(ImageHandle* dst, ImageHandle* src, int32_t x, int32_t y, int32_t sx, int32_t sy,
           int32_t w, int32_t h, int32_t level, bool up) {
  const int32_t half = w / 2;
  const int32_t m = Mul(Add(half, h), level) / 256;
  for (int32_t i = 0; i < h; ++i) {
    int32_t width = Sub(Mul(2, m), 2 * i);
    int32_t left = Add(Sub(half, m), i);
    if (width <= 0) continue;
    width = std::min(width, w);
    left = std::max(left, 0);
    const int32_t row = up ? h - 1 - i : i;
    EffectDraw::CopyStretched(dst, src, sx, sy + row, w, sy + row + 1, x + left, y + row, width, 1);
  }
}

}  // namespace

int EffectVWipeDown(OSTREL_EFFECT_ARGS) {
  VWipe(dst, src, x, y, sx, sy, w, h, level, false);
  return 0;
}

int EffectVWipeUp(OSTREL_EFFECT_ARGS) {
  VWipe(dst, src, x, y, sx, sy, w, h, level, true);
  return 0;
}
