#include <algorithm>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// A band of 256 lines behind a moving edge, each blended over dst by its distance k from
// the edge; lines further behind were finished on earlier frames and dst keeps them.
// (Each line's copy of dst onto itself changes nothing and is left out.)
namespace {

bool FinalOrNothing(ImageHandle* dst, ImageHandle* src, int32_t level) {
  if (level < 1) return true;
  if (level >= 255) {
    EffectDraw::Copy(dst, src, 0, 0, 800, 600);
    return true;
  }
  return false;
}

void Column(DeferredBlits& columns, int32_t c, int32_t fromRow, int32_t toRow, int32_t k) {
  if (k <= 0) return;
  columns.Blend(c, fromRow, c + 1, fromRow + 600, c, toRow, k);
}

void Line(ImageHandle* dst, ImageHandle* src, int32_t r, int32_t k) {
  if (k <= 0) return;
  EffectDraw::BlendTo(dst, src, 0, r, 800, r + 1, 0, r, Grey(255 - k), Grey(k));
}

}  // namespace

int EffectSoftWipeRight(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t p = (Mul(level, 1056) >> 8) & 0xFFFF;
  DeferredBlits columns(dst, src);
  for (int32_t k = 0; k < 256; ++k)
    if (p - k <= 800) Column(columns, p - k, sy, y, k);
  columns.Flush();
  return 0;
}

int EffectSoftWipeLeft(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t p = (Mul(level, 1056) >> 8) & 0xFFFF;
  DeferredBlits columns(dst, src);
  for (int32_t k = 0; k < 256; ++k) Column(columns, 800 - p + k, sy, y, k);
  columns.Flush();
  return 0;
}

int EffectSoftWipeDown(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t p = (Mul(level, 856) >> 8) & 0xFFFF;
  for (int32_t k = 0; k < 256; ++k)
    if (p - k <= 600) Line(dst, src, p - k, k);
  return 0;
}

int EffectSoftWipeUp(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t p = (Mul(level, 856) >> 8) & 0xFFFF;
  for (int32_t k = 0; k < 256; ++k) Line(dst, src, 600 - p + k, k);
  return 0;
}

// The second line of each pair goes through BlendRect with dst as its first source,
// which is the same two steps.
int EffectSoftOpenH(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t d = Mul(level, 1056) >> 9;
  DeferredBlits columns(dst, src);
  for (int32_t k = 0; k <= std::min(d, 255); ++k) {
    Column(columns, 400 - d + k, 0, 0, k);
    Column(columns, 400 + d - k, 0, 0, k);
  }
  columns.Flush();
  return 0;
}

int EffectSoftOpenV(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, level)) return 0;
  const int32_t d = (Mul(level, 856) >> 9) & 0xFFFF;
  for (int32_t k = 0; k <= std::min(d, 255); ++k) {
    Line(dst, src, 300 - d + k, k);
    Line(dst, src, 300 + d - k, k);
  }
  return 0;
}
