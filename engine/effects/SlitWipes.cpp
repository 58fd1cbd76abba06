/*
 * Draws part of src over dst in proportion to level and leaves the rest of dst as it was, so
 * whatever dst held before still shows there. Extents scale by level / 256 and reach the full
 * frame at 256.
 */
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;
using EffectDraw::Copy;

// Slits, bars and rectangles in the fixed 800 x 600 frame.
int EffectSlitOpenH(OSTREL_EFFECT_ARGS) {
  // At level 128 d is 200 and columns 200 to 599 are drawn; at 255 it is 398.
  const int32_t d = Mul(level, 400) >> 8;
  Copy(dst, src, 400 - d, 0, 400 + d, 600);
  return 0;
}

int EffectBarsCloseH(OSTREL_EFFECT_ARGS) {
  const int32_t d = Mul(level, 400) >> 8;
  Copy(dst, src, 0, 0, d, 600);
  Copy(dst, src, 800 - d, 0, 800, 600);
  return 0;
}

int EffectSlitOpenV(OSTREL_EFFECT_ARGS) {
  const int32_t d = Mul(level, 300) >> 8;
  Copy(dst, src, 0, 300 - d, 800, 300 + d);
  return 0;
}

int EffectBarsCloseV(OSTREL_EFFECT_ARGS) {
  const int32_t d = Mul(level, 300) >> 8;
  Copy(dst, src, 0, 0, 800, d);
  Copy(dst, src, 0, 600 - d, 800, 600);
  return 0;
}

int EffectRectOpen(OSTREL_EFFECT_ARGS) {
  const int32_t dx = Mul(level, 400) >> 8, dy = Mul(level, 300) >> 8;
  Copy(dst, src, 400 - dx, 300 - dy, 400 + dx, 300 + dy);
  return 0;
}

int EffectRectGrow(OSTREL_EFFECT_ARGS) {
  Copy(dst, src, 0, 0, Mul(level, 800) >> 8, Mul(level, 600) >> 8);
  return 0;
}
