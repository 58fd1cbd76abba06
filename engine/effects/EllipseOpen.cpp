/*
 * Copies a growing disc of src into dst at the same coordinates, ignoring sx and sy. Levels below
 * 1 draw nothing and 256 or more copies the whole area.
 */
#include <cmath>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;
using EffectDraw::Copy;

// A disc opening from the centre of the area, drawn as one chord per row.
int EffectEllipseOpen(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  if (level >= 256) {
    Copy(dst, src, x, y, x + w, y + h);
    return 0;
  }
  // The diameter d is (w + h) x level / 256: 800 x 600 at level 128 gives 700, so the middle row
  // spans columns 50 to 750.
  const int32_t r = Mul(Add(w, h), level);
  const int32_t half = r >> 9;
  const int32_t d = r >> 8;
  const int32_t dd = Mul(d, d);
  for (int32_t j = h / 2 - half; j < h / 2 + half; ++j) {
    const int32_t t = j - h / 2;
    // Chord length squared is d squared minus 4t squared; the test keeps a negative value out of
    // the square root.
    const int32_t under = Sub(dd, Mul(4, Mul(t, t)));
    int32_t s = under > 0 ? static_cast<int32_t>(std::sqrt(static_cast<double>(under))) : 0;
    int32_t left = w / 2 - s / 2;
    if (left < 0) left = 0;
    if (left + s > w) s = w - left;
    const int32_t row = j < 0 ? 0 : j;
    // Rows at or below the bottom edge get a height of zero or less.
    const int32_t height = row + 1 > h ? h - row : 1;
    Copy(dst, src, x + left, y + row, x + left + s, y + row + height);
  }
  return 0;
}
