#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;
using EffectDraw::ClipArea;
using EffectDraw::SurfaceOf;

// Blocks of b x b pixels from the pictures' origin, each the new picture's pixel at its
// top-left corner.
namespace {

void Mosaic(ImageHandle* dst, ImageHandle* src, int32_t w, int32_t h, int32_t block) {
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  if (!d || !s) return;
  if (block < 1) block = 1;  // levels outside 0..256 must not stall the loop
  const auto area = ClipArea(w, h, {{d, 0, 0}, {s, 0, 0}});
  if (area.Empty()) return;
  for (int32_t top = 0; top < area.y1; top += block) {
    const int32_t bottom = std::min<int64_t>(int64_t{top} + block, area.y1);
    const uint32_t* from = s->Row(top);
    uint32_t* first = d->Row(top);
    for (int32_t left = 0; left < area.x1; left += block) {
      const int32_t right = std::min<int64_t>(int64_t{left} + block, area.x1);
      std::fill(first + left, first + right, from[left]);
    }
    for (int32_t r = top + 1; r < bottom; ++r) std::copy(first, first + area.x1, d->Row(r));
  }
}

}  // namespace

int EffectMosaicIn(OSTREL_EFFECT_ARGS) {
  Mosaic(dst, src, w, h, Mul(level, 32) / 256 + 1);
  return 0;
}

int EffectMosaicOut(OSTREL_EFFECT_ARGS) {
  Mosaic(dst, src, w, h, Mul(Sub(256, level), 32) / 256 + 1);
  return 0;
}
