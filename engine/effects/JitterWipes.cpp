#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"
#include "engine/effects/Random.h"

using EffectDraw::CopyTo;

// Rows of the new picture shifted by a random offset each frame; no background.
int EffectJitterIn(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  if (level >= 256) {
    CopyTo(dst, src, x, y, x + w, y + h, x, y);
    return 0;
  }
  if (!GetEffectTables()) return 0;  // first use reseeds the sequence; no tables, no frame
  const int32_t m = 256 - level;
  for (int32_t i = y; i < y + h; ++i) {
    const int32_t j = Random::Next() % m - (m >> 1);
    CopyTo(dst, src, 0, i, w, i + 1, x + j, i);
  }
  return 0;
}

int EffectJitterOut(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  if (level >= 256) {
    CopyTo(dst, src, x, y, x + w, y + h, x, y);
    return 0;
  }
  for (int32_t i = y; i < y + h; ++i) {
    const int32_t j = Random::Next() % level - (level >> 1);
    CopyTo(dst, src, 0, i, w, i + 1, x + j, i);
  }
  return 0;
}
