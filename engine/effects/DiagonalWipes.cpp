/*
 * Reveals src over dst by copying one span of columns per row around a slanted line.
 * EffectDiagonal and EffectDiagonal2 work out the span from level; the quad versions reach both
 * through Quadrants, once per quarter at the same level. Nothing is kept between calls.
 */
#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// The revealed region grows out of a diagonal, one span per row.
int EffectDiagonal(OSTREL_EFFECT_ARGS) {
  const int32_t m = Mul(w, level) / 256;
  for (int32_t r = 0; r < h; ++r) {
    const int32_t q = Mul(r, w) / h;
    const int32_t e = q - r;
    // The diagonal crosses the row at q, so left stays at or before it and right at or after it.
    // At 800 x 600 and level 128, m is 400; row 300 has q 400 and e 100, giving columns 300 to
    // 500.
    const int32_t left = std::min(std::max(Add(Sub(e, m), h), 0), q);
    const int32_t right = std::min(std::max(Add(e, m), q), w);
    if (left < right)
      EffectDraw::CopyTo(dst, src, sx + left, sy + r, sx + right, sy + r + 1, x + left, y + r);
  }
  return 0;
}

int EffectDiagonal2(OSTREL_EFFECT_ARGS) {
  const int32_t m = Mul(w, level) / 256;
  for (int32_t r = 0; r < h; ++r) {
    // Here the diagonal runs from the top right to the bottom left. At level 0 both ends equal q
    // and the row is skipped.
    const int32_t q = w - Mul(r, w) / h;
    const int32_t left = std::min(std::max(Add(Sub(q, m), r), 0), q);
    const int32_t right = std::min(std::max(Add(q - h + r, m), q), w);
    if (left < right)
      EffectDraw::CopyTo(dst, src, sx + left, sy + r, sx + right, sy + r + 1, x + left, y + r);
  }
  return 0;
}

// The two diagonals applied to the four quadrants, each with its own origin.
namespace {

using Diagonal = int (*)(OSTREL_EFFECT_ARGS);

void Quadrants(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x, int32_t y,
               int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t level, uint32_t flag,
               Diagonal tl, Diagonal tr, Diagonal bl, Diagonal br) {
  const int32_t hw = w / 2, hh = h / 2;
  tl(dst, src, src2, x, y, sx, sy, hw, hh, level, flag);
  tr(dst, src, src2, x + hw, y, sx + hw, sy, hw, hh, level, flag);
  bl(dst, src, src2, x, y + hh, sx, sy + hh, hw, hh, level, flag);
  br(dst, src, src2, x + hw, y + hh, sx + hw, sy + hh, hw, hh, level, flag);
}

}  // namespace

// The four diagonals form an X through the centre.
int EffectDiagonalQuad(OSTREL_EFFECT_ARGS) {
  Quadrants(dst, src, src2, x, y, sx, sy, w, h, level, flag, EffectDiagonal, EffectDiagonal2,
            EffectDiagonal2, EffectDiagonal);
  return 0;
}

// The four diagonals form a diamond joining the middles of the sides.
int EffectDiagonalQuad2(OSTREL_EFFECT_ARGS) {
  Quadrants(dst, src, src2, x, y, sx, sy, w, h, level, flag, EffectDiagonal2, EffectDiagonal,
            EffectDiagonal, EffectDiagonal2);
  return 0;
}
