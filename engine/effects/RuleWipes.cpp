#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"
#include "engine/image/PictureSlots.h"

using namespace EffectMath;
using EffectDraw::ClipArea;
using EffectDraw::SurfaceOf;

// Both wipes read the mask's blue byte from RuleImage at the same place as the pictures.
// A missing mask, and the part of the area a small mask does not reach, count as black.
namespace {

template <typename Row>
void ForEachMaskedRow(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x, int32_t y,
                      int32_t w, int32_t h, Row row) {
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(src);
  Surface* o = SurfaceOf(src2);
  if (!d || !s || !o) return;
  Surface* m = SurfaceOf(RuleImage.get());
  const auto area = ClipArea(w, h, {{d, x, y}, {s, x, y}, {o, x, y}});
  for (int32_t r = area.y0; r < area.y1; ++r) {
    const int32_t py = y + r;
    // Columns [x0, split) have mask pixels, [split, x1) are black.
    int32_t split = area.x0, maskStart = area.x0;
    if (m && py < m->Height()) {
      maskStart = std::clamp(-x, area.x0, area.x1);
      split = std::clamp(m->Width() - x, maskStart, area.x1);
    }
    uint32_t* dr = d->Row(py) + x;
    const uint32_t* sr = s->Row(py) + x;
    const uint32_t* orow = o->Row(py) + x;
    if (maskStart > area.x0) row(dr + area.x0, sr + area.x0, orow + area.x0, nullptr, maskStart - area.x0);
    if (split > maskStart)
      row(dr + maskStart, sr + maskStart, orow + maskStart, m->Row(py) + x + maskStart, split - maskStart);
    if (area.x1 > split) row(dr + split, sr + split, orow + split, nullptr, area.x1 - split);
  }
}

}  // namespace

// Bright mask areas change first; at level 256 the whole area is the new picture.
int EffectRuleBlend(OSTREL_EFFECT_ARGS) {
  ForEachMaskedRow(dst, src, src2, x, y, w, h,
                   [&](uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* m, int n) {
                     if (PixelKernels::HasAvx2()) PixelKernels::RuleBlendLevelAvx2(d, s, o, m, level, n);
                     else PixelKernels::RuleBlendLevelSse2(d, s, o, m, level, n);
                   });
  return 0;
}

// White areas first, black last, with a soft edge 64 grey levels wide.
int EffectRuleWipe(OSTREL_EFFECT_ARGS) {
  const int32_t p = Mul(level, 320) / 256;
  uint8_t table[256];
  for (int k = 0; k < 256; ++k) {
    if (256 - k >= p) table[k] = 0;
    else if (320 - k > p) table[k] = static_cast<uint8_t>(4 * (p - 256 + k));
    else table[k] = 255;
  }
  // For the levels callers use the table is arithmetic, which the kernels compute in place.
  const bool ramp = p >= 0 && p <= 320;
  ForEachMaskedRow(dst, src, src2, x, y, w, h,
                   [&](uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* m, int n) {
                     if (!ramp || !m) PixelKernels::RuleMix(d, s, o, m, table, n);
                     else if (PixelKernels::HasAvx2()) PixelKernels::RuleRampAvx2(d, s, o, m, p, n);
                     else PixelKernels::RuleRampSse2(d, s, o, m, p, n);
                   });
  return 0;
}
