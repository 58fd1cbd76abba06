#include <algorithm>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"
#include "engine/image/BlitKernels.h"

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
  Surface* d = EffectDraw::SurfaceOf(dst);
  const Surface* p = EffectDraw::SurfaceOf(src);
  if (d && p && d != p && s >= 0 && s < 800 && d->Width() >= 800 && d->Height() >= 600 && p->Width() >= 800 &&
      p->Height() >= 600) {
    // Every column lies inside both pictures: each row is the smear column's pixel repeated
    // up to s, then the row itself from s, both keyed.
    const uint32_t key = p->ColorKey();
    const KeyedRowFn keyed = ActiveBlitKernels().keyed;
    for (int32_t r = 0; r < 600; ++r) {
      const uint32_t* from = p->Row(r);
      uint32_t* to = d->Row(r);
      if (from[s] != key) std::fill(to, to + s, from[s]);
      keyed(to + s, from + s, 800 - s, key);
    }
    return 0;
  }
  DeferredBlits columns(dst, src);
  for (int32_t c = 0; c < 800; ++c) {
    const int32_t from = c < s ? s : c;
    columns.Copy(from, 0, from + 1, 600, c, 0);
  }
  columns.Flush();
  return 0;
}
