#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"
#include "engine/effects/RippleSampler.h"

using namespace EffectMath;
using EffectDraw::SurfaceOf;

// Concentric waves from (400, 300) over a cross-fade, in the fixed 800 x 600 frame.
namespace {

constexpr int kHalfW = 400, kHalfH = 300;

// trunc(sqrt(dx^2 + dy^2) + 1.0) for |dx| <= 400, |dy| <= 300: the same for every frame.
const std::vector<uint16_t>& RippleDistances() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t((kHalfH + 1) * (kHalfW + 1));
    for (int dy = 0; dy <= kHalfH; ++dy)
      for (int dx = 0; dx <= kHalfW; ++dx)
        t[dy * (kHalfW + 1) + dx] =
            static_cast<uint16_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 1.0);
    return t;
  }();
  return table;
}

// v / d truncated toward zero for |v| < 16384 and 1 <= d <= 512, by a reciprocal.
struct Divider {
  uint64_t m = 0;
  int32_t Divide(int32_t v) const {
    const int32_t sign = v >> 31;  // 0 or -1, so no branch to mispredict
    const uint32_t magnitude = static_cast<uint32_t>((v ^ sign) - sign);
    const int32_t q = static_cast<int32_t>((magnitude * m) >> 32);
    return (q ^ sign) - sign;
  }
};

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

  // Everything that depends on the distance alone, per distance 1..513.
  const int32_t phase = 8 * level + 16;
  int32_t amp[514];
  Divider divide[514];
  for (int32_t dist = 1; dist < 514; ++dist) {
    const int32_t wave = t->cosine[(8 * (dist - phase)) & 511] >> 13;
    const int32_t dd = std::min(dist, 512);
    amp[dist] = (512 - dd) * wave / 512;
    divide[dist].m = (uint64_t{1} << 32) / static_cast<uint64_t>(dd) + 1;
  }
  // The displacement of one quadrant; the others mirror it, as truncation toward zero is
  // symmetric: ex(-dx) = -ex(dx).
  const auto& distances = RippleDistances();
  // Two spare bytes: the vector sampler reads four bytes at each pair.
  std::vector<int8_t> quadrant(2 * (kHalfH + 1) * (kHalfW + 1) + 2);
  for (int32_t dy = 0; dy <= kHalfH; ++dy)
    for (int32_t dx = 0; dx <= kHalfW; ++dx) {
      const int32_t dist = distances[dy * (kHalfW + 1) + dx];
      int8_t* e = &quadrant[2 * (dy * (kHalfW + 1) + dx)];
      e[0] = static_cast<int8_t>(divide[dist].Divide(dx * amp[dist]));
      e[1] = static_cast<int8_t>(divide[dist].Divide(dy * amp[dist]));
    }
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
