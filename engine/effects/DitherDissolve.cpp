#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"

using EffectDraw::ClipArea;
using EffectDraw::SurfaceOf;

// 4 x 4 cells: the pixel at column c and row r of a cell is bit 15 - 4c - r.
const uint16_t DitherLevelMask[8] = {0x2080, 0xA0A0, 0xA1A4, 0xA5A5, 0xADA7, 0xAFAF, 0xEFBF, 0xFFFF};
const uint16_t DitherColumnMask[4] = {0xF000, 0x0F00, 0x00F0, 0x000F};
const uint16_t DitherRowMask[4] = {0x8888, 0x4444, 0x2222, 0x1111};

// An ordered dissolve in the fixed 800 x 600 frame, growing by 2 pixels a cell every
// 32 levels.
int EffectDitherDissolve(OSTREL_EFFECT_ARGS) {
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  if (!d || !s) return 0;
  // Levels below 0 would index before the table; they show the first pattern.
  const uint16_t cell = DitherLevelMask[std::clamp(level / 32, 0, 7)];
  const auto area = ClipArea(800, 600, {{d, 0, 0}, {s, 0, 0}});
  for (int32_t r = area.y0; r < area.y1; ++r) {
    uint32_t pattern[4];
    for (int c = 0; c < 4; ++c)
      pattern[c] = (DitherColumnMask[c] & DitherRowMask[r & 3] & cell) ? 0x00FFFFFFu : 0u;
    PixelKernels::MaskedCopy(d->Row(r), s->Row(r), area.x1, pattern);
  }
  return 0;
}
