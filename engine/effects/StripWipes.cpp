/*
 * Reveals src in 20-pixel strips, each starting one step of n after its neighbour and widening a
 * pixel per step. The one-way effects share a loop that first lays src2 over the frame, while the
 * paired effects rely on what dst already holds. Full-height strips are queued in a DeferredBlits
 * and need its Flush before the return; full-width ones are copied at once.
 */
#include <algorithm>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;
using EffectDraw::Copy;

// Staggered 20-pixel strips over the old picture, in the fixed 800 x 600 frame.
namespace {

enum class Strip { Right, Left, Down, Up };

void Strips(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t level, Strip kind) {
  const int32_t n = Mul(level, 60) / 256;
  Copy(dst, src2, 0, 0, 800, 600);
  const int count = kind == Strip::Right || kind == Strip::Left ? 40 : 30;
  DeferredBlits strips(dst, src);
  for (int k = 0; k < count; ++k) {
    // At level 128 n is 30: strips 0 to 10 are 20 wide, strip 11 is 19, strip 29 is 1 and later
    // ones are skipped.
    const int32_t m = std::min(Sub(n, k), 20);
    if (m < 1) continue;
    switch (kind) {
      case Strip::Right: strips.Copy(20 * k, 0, 20 * k + m, 600, 20 * k, 0); break;
      // The rightmost strip starts first, yet each still widens from its own left edge.
      case Strip::Left: strips.Copy(780 - 20 * k, 0, 780 - 20 * k + m, 600, 780 - 20 * k, 0); break;
      case Strip::Down: Copy(dst, src, 0, 20 * k, 800, 20 * k + m); break;
      case Strip::Up: Copy(dst, src, 0, 580 - 20 * k, 800, 580 - 20 * k + m); break;
    }
  }
  strips.Flush();
}

}  // namespace

int EffectStripsRight(OSTREL_EFFECT_ARGS) { Strips(dst, src, src2, level, Strip::Right); return 0; }
int EffectStripsLeft(OSTREL_EFFECT_ARGS) { Strips(dst, src, src2, level, Strip::Left); return 0; }
int EffectStripsDown(OSTREL_EFFECT_ARGS) { Strips(dst, src, src2, level, Strip::Down); return 0; }
int EffectStripsUp(OSTREL_EFFECT_ARGS) { Strips(dst, src, src2, level, Strip::Up); return 0; }

// Strips in pairs, without the old picture underneath.
int EffectStripsFromCentre(OSTREL_EFFECT_ARGS) {
  const int32_t n = Mul(level, 60) / 256;
  DeferredBlits strips(dst, src);
  for (int i = 0; i < 40; ++i) {
    const int32_t m = std::min(Sub(n, i), 20);
    if (m < 1) continue;
    strips.Copy(400 + 20 * i, 0, 400 + 20 * i + m, 600, 400 + 20 * i, 0);
    strips.Copy(400 - 20 * i, 0, 400 - 20 * i + m, 600, 400 - 20 * i, 0);
  }
  strips.Flush();
  return 0;
}

int EffectStripsFromEdges(OSTREL_EFFECT_ARGS) {
  const int32_t n = Mul(level, 40) / 256;
  DeferredBlits strips(dst, src);
  // The strip at column 400 is the last to fill: both sides reach it at i = 20, and it is 20 wide
  // only when n is 40, at level 256.
  for (int i = 0; i < 40; ++i) {
    const int32_t m = std::min(Sub(n, i), 20);
    if (m < 1) continue;
    strips.Copy(20 * i, 0, 20 * i + m, 600, 20 * i, 0);
    strips.Copy(800 - 20 * i, 0, 800 - 20 * i + m, 600, 800 - 20 * i, 0);
  }
  strips.Flush();
  return 0;
}
