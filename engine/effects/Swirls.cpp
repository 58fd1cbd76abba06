#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"
#include "engine/effects/PixelKernels.h"
#include "engine/effects/SwirlSampler.h"

using namespace EffectMath;
using EffectDraw::SurfaceOf;

// Pictures rotated about the centre of the area by an angle that is largest at the centre
// and 0 at the corners; samples outside the sampled picture leave dst as it is.
namespace {

enum class Swirl { Shrink, Blend, In };

inline int32_t Distance(const EffectTables& t, int32_t dy, int32_t dx) {
  // Areas larger than the table (never the 800 x 600 screen) reuse its last entries.
  return t.distance[std::min(std::abs(dy), 449)][std::min(std::abs(dx), 599)];
}

void Run(ImageHandle* dst, ImageHandle* sampled, int32_t w, int32_t h, int32_t level, Swirl kind) {
  const EffectTables* t = GetEffectTables();
  Surface* d = SurfaceOf(dst);
  Surface* s = SurfaceOf(sampled);
  if (!t || !d || !s) return;
  const int32_t cx = w / 2, cy = h / 2;
  const int32_t rmax = Distance(*t, cy, cx);
  const int32_t strength = kind == Swirl::In ? Mul(2, 255 - level) : Mul(2, level);
  const int32_t zoom = 256 - level;  // 1..255 for the shrinking swirl
  const int32_t sw = s->Width(), sh = s->Height();
  const int32_t keep = kind == Swirl::In ? 256 - level : level;  // dst's weight
  const auto area = EffectDraw::ClipArea(w, h, {{d, 0, 0}});
  if (area.Empty() || sw <= 0 || sh <= 0) return;  // no sample lands anywhere
  // What depends on the column or the row alone.
  std::vector<int32_t> dxs(area.x1), xs(area.x1);
  for (int32_t c = area.x0; c < area.x1; ++c) {
    dxs[c] = std::min(std::abs(c - cx), 599);
    xs[c] = kind == Swirl::Shrink ? (c - cx) * 256 / zoom : c - cx;
  }
  // Per row segment: the samples first (nothing written to the pictures), then one pass
  // that draws them.
  std::vector<uint32_t> samples(area.x1), mirrorSamples(area.x1);
  std::vector<uint8_t> valid(area.x1), mirrorValid(area.x1);
  SwirlRow geometry{nullptr, dxs.data(), xs.data(), 0, rmax, strength, cx, cy, t->cosine,
                    s->Row(0), sw, sh};
  const auto offsetY = [&](int32_t dy) { return kind == Swirl::Shrink ? dy * 256 / zoom : dy; };
  const auto draw = [&](int32_t r, int32_t tx, int32_t end, const uint32_t* got, const uint8_t* inside) {
    uint32_t* row = d->Row(r);
    if (kind == Swirl::Shrink) {
      for (int32_t c = tx; c < end; ++c)
        if (inside[c]) row[c] = (row[c] & 0xFF000000u) | (got[c] & 0x00FFFFFFu);
    } else {
      PixelKernels::MixWhereSse2(row + tx, got + tx, inside + tx, end - tx, keep);
    }
  };
  // Tiles keep the rotated samples of neighbouring pixels close together in memory; a
  // picture that samples itself must go pixel by pixel to read what was drawn before.
  // Otherwise the order does not matter, and a row above the centre takes its mirror
  // row below along, as both turn by the same angles.
  const bool self = s == d;
  const int32_t tileW = self ? 1 : 64, tileH = self ? 1 : 16;
  const auto inArea = [&](int32_t r) { return r >= area.y0 && r < area.y1; };
  for (int32_t ty = area.y0; ty < area.y1; ty += tileH)
    for (int32_t tx = area.x0; tx < area.x1; tx += tileW)
      for (int32_t r = ty; r < std::min(ty + tileH, area.y1); ++r) {
        const int32_t dy = r - cy, mirror = cy - dy;
        const bool paired = !self && mirror != r && inArea(mirror);
        if (paired && dy > 0) continue;  // drawn with the row above the centre
        geometry.distRow = t->distance[std::min(std::abs(dy), 449)];
        geometry.Y = offsetY(dy);
        const int32_t end = std::min(tx + tileW, area.x1);
        if (self) {
          SwirlSampler::SamplesPlain(geometry, tx, end, samples.data(), valid.data());
        } else if (paired) {
          SwirlSampler::Pair(geometry, offsetY(-dy), tx, end, samples.data(), valid.data(),
                             mirrorSamples.data(), mirrorValid.data());
          draw(mirror, tx, end, mirrorSamples.data(), mirrorValid.data());
        } else {
          SwirlSampler::Samples(geometry, tx, end, samples.data(), valid.data());
        }
        draw(r, tx, end, samples.data(), valid.data());
      }
}

}  // namespace

// The old picture shrinks into the centre while it twists, over the new one.
int EffectSwirl(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  EffectDraw::Copy(dst, src, x, y, x + w, y + h);
  if (level >= 256) return 0;
  Run(dst, src2, w, h, level, Swirl::Shrink);
  return 0;
}

// The old picture twists in place while it fades out over the new one.
int EffectSwirlBlend(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  EffectDraw::Copy(dst, src, x, y, x + w, y + h);
  if (level >= 256) return 0;
  Run(dst, src2, w, h, level, Swirl::Blend);
  return 0;
}

// The swirled new picture blended into whatever dst holds, converging over the frames.
int EffectSwirlIn(OSTREL_EFFECT_ARGS) {
  if (level < 1) return 0;
  if (level >= 255) {
    EffectDraw::Copy(dst, src, x, y, x + w, y + h);
    return 0;
  }
  Run(dst, src, w, h, level, Swirl::In);
  return 0;
}
