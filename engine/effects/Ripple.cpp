#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"
#include "engine/effects/RippleQuadrant.h"
#include "engine/effects/RippleSampler.h"

using namespace EffectMath;
using EffectDraw::SurfaceOf;

// Concentric waves from (400, 300) over a cross-fade, in the fixed 800 x 600 frame.
namespace {

constexpr int kHalfW = 400, kHalfH = 300;

}  // namespace

int EffectRipple(OSTREL_EFFECT_ARGS) {
  if (level >= 256) {
    EffectDraw::CopyTo(dst, src, x, y, x + w, y + h, x, y);
    return 0;
  }
  if (level < 1) return 0;
  const EffectTables* t = GetEffectTables();
  Surface* d = SurfaceOf(dst);
  Surface* n = SurfaceOf(src);
  Surface* o = SurfaceOf(src2);
  if (!t || !d || !n || !o) return 0;
  const auto area = EffectDraw::ClipArea(800, 600, {{d, 0, 0}, {n, 0, 0}, {o, 0, 0}});
  if (area.Empty()) return 0;
  // The displaced point stays inside columns 0..792 and rows 0..592, and inside the pictures.
  const int32_t maxX = std::min(792, area.x1 - 1), maxY = std::min(592, area.y1 - 1);

  // The wave height per distance 1..513.
  const int32_t phase = 8 * level + 16;
  int32_t amp[514] = {};
  for (int32_t dist = 1; dist < 514; ++dist) {
    const int32_t wave = t->cosine[(8 * (dist - phase)) & 511] >> 13;
    amp[dist] = (512 - std::min(dist, 512)) * wave / 512;
  }
  // The displacement of one quadrant; the others mirror it, as truncation toward zero is
  // symmetric: ex(-dx) = -ex(dx).
  std::vector<int8_t> quadrant(RippleQuadrant::kBytes);
  RippleQuadrant::Build(amp, quadrant.data());
  // Per row: gather the displaced new pixels, cross-fade them with the old row (the sum
  // P[n] + Q[o] never passes 255), then brighten or darken by twice the vertical shift.
  std::vector<uint32_t> moved(area.x1);
  std::vector<int8_t> shade(area.x1);
  RippleRow geometry{nullptr, 0, 0, maxX, maxY, n->Row(0), n->Width()};
  for (int32_t r = area.y0; r < area.y1; ++r) {
    geometry.r = r;
    geometry.dy = r - kHalfH;
    geometry.quadrant = &quadrant[2 * std::abs(geometry.dy) * (kHalfW + 1)];
    RippleSampler::Samples(geometry, area.x0, area.x1, moved.data(), shade.data());
    uint32_t* out = d->Row(r) + area.x0;
    const int32_t width = area.x1 - area.x0;
    PixelKernels::CrossFade(out, moved.data() + area.x0, o->Row(r) + area.x0, width, level, false);
    PixelKernels::Shade(out, shade.data() + area.x0, width);
  }
  return 0;
}
