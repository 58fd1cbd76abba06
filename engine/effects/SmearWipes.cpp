#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;
using EffectDraw::CopyTo;

// The whole new picture every call; everything before the moving scan line repeats it.
int EffectSmearDown(OSTREL_EFFECT_ARGS) {
  const int32_t s = static_cast<int16_t>(Mul(599, level) >> 8);
  for (int32_t r = 0; r < 600; ++r) {
    const int32_t from = s > r ? s : r;
    CopyTo(dst, src, 0, from, 800, from + 1, 0, r);
  }
  return 0;
}

int EffectSmearRight(OSTREL_EFFECT_ARGS) {
  const int32_t s = Mul(799, level) >> 8;
  DeferredBlits columns(dst, src);
  for (int32_t c = 0; c < 800; ++c) {
    const int32_t from = c < s ? s : c;
    columns.Copy(from, 0, from + 1, 600, c, 0);
  }
  columns.Flush();
  return 0;
}
