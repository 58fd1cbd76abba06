#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/effects/BlockCopier.h"
#include "engine/effects/BlockMover.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Effects.h"

using namespace EffectMath;

// Blocks of the picture flying along the direction from the centre. Each block moves
// dst's own pixels first, so blocks handled later may read what earlier ones wrote: the
// order (block rows top to bottom, blocks left to right) is part of the picture.
namespace {

inline int32_t Distance(const EffectTables& t, int32_t dy, int32_t dx) {
  return t.distance[std::min(std::abs(dy), 449)][std::min(std::abs(dx), 599)];
}

struct ShatterKind {
  int32_t a0, ai, bi;  // noise indices A := (a0 + ai * i + 4j), B := (bi * i + 4j)
  bool out;
};

// Each block's direction from the centre, (dx, dy) * 256 / distance: the same in every
// frame of an area, so kept for the last area drawn.
const std::vector<int32_t>& Directions(const EffectTables& t, int32_t w, int32_t h) {
  static std::vector<int32_t> directions;
  static int32_t forW = -1, forH = -1;
  if (w != forW || h != forH) {
    directions.clear();
    for (int32_t r = 0; r < h; r += 4)
      for (int32_t c = 0; c < w; c += 4) {
        const int32_t dx = c - w / 2, dy = r - h / 2;
        const int32_t dist = Distance(t, dy, dx) >> 16;
        directions.push_back(dist ? dx * 256 / dist : 0);
        directions.push_back(dist ? dy * 256 / dist : 0);
      }
    forW = w, forH = h;
  }
  return directions;
}

void Shatter(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x, int32_t y,
             int32_t w, int32_t h, int32_t level, const ShatterKind& kind) {
  const EffectTables* t = GetEffectTables();
  if (!t) return;
  const int32_t s = Add(w, h);
  const int32_t travel = kind.out ? Sub(s, Mul(s, level) >> 8) : Sub(s, Mul(256 - level, s) >> 8);
  ImageHandle* piece = kind.out ? src : src2;
  // Factors grey(255 - k) and grey(k): (255 - L, L) for the way out, (L - 1, 256 - L) in.
  const int32_t weight = kind.out ? level : 256 - level;
  if (kind.out) EffectDraw::Copy(dst, src2, 0, 0, w, h);
  // Without the piece picture the blocks would only shuffle dst: draw nothing.
  if (!EffectDraw::SurfaceOf(piece)) return;
  const int32_t* direction = Directions(*t, w, h).data();
  BlockMover blocks(dst, piece);
  for (int32_t r = 0, i = 0; r < h; r += 4, ++i) {
    const int32_t bh = std::min(4, h - r);
    for (int32_t c = 0, j = 0; c < w; c += 4, ++j, direction += 2) {
      const int32_t bw = std::min(4, w - c);
      const int32_t ux = direction[0], uy = direction[1];
      const int32_t a = (kind.a0 + kind.ai * i + 4 * j) & 255;
      const int32_t b = (kind.bi * i + 4 * j) & 255;
      const int32_t X = Add(c + x, Mul(Mul(t->noise[b], ux), travel) >> 16);
      const int32_t Y = Add(r + y, Mul(Mul(t->noise[a], uy), travel) >> 16);
      blocks.Move(c, r, c + bw, r + bh, X, Y, weight);
    }
  }
}

bool FinalOrNothing(ImageHandle* dst, ImageHandle* src, int32_t x, int32_t y, int32_t w,
                    int32_t h, int32_t level) {
  if (level < 1) return true;
  if (level >= 256) {
    EffectDraw::CopyTo(dst, src, x, y, x + w, y + h, x, y);
    return true;
  }
  return false;
}

}  // namespace

// The picture assembles from pieces flying in, each fading from the old to the new.
int EffectShatterOut(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, x, y, w, h, level)) return 0;
  Shatter(dst, src, src2, x, y, w, h, level, {1, 76, 52, true});
  return 0;
}

// The old picture's pieces are thrown outward while they fade.
int EffectShatterIn(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, x, y, w, h, level)) return 0;
  Shatter(dst, src, src2, x, y, w, h, level, {1, 36, 12, false});
  return 0;
}

// Blocks of 4 x 2 pixels of the new picture converge on their places; no background.
int EffectImplode(OSTREL_EFFECT_ARGS) {
  if (FinalOrNothing(dst, src, x, y, w, h, level)) return 0;
  const EffectTables* t = GetEffectTables();
  if (!t) return 0;
  const int32_t s = Add(w, h);
  const int32_t travel = Sub(s, Mul(s, level) >> 8);
  const int32_t angle = 2 * (256 - level);
  const int32_t cosX = t->cosine[(angle - 128) & 511];
  const int32_t cosY = t->cosine[angle & 511];
  BlockCopier blocks(dst, src);
  for (int32_t r = 0; r < h; r += 2) {
    const int32_t bh = std::min(2, h - r);
    for (int32_t c = 0; c < w; c += 4) {
      const int32_t bw = std::min(4, w - c);
      const int32_t dx = c - w / 2, dy = r - h / 2;
      const int32_t dist = Distance(*t, dy, dx) >> 16;
      int32_t ux = 0, uy = 0;
      if (dist != 0) {
        // These products wrap for far blocks, scattering them until travel is small.
        ux = (Mul(cosX, dx * 256) >> 16) / dist;
        uy = (Mul(cosY, dy * 256) >> 16) / dist;
      }
      blocks.Copy(c, r, c + bw, r + bh, Add(Mul(ux, travel) >> 8, c + x), Add(Mul(uy, travel) >> 8, r + y));
    }
  }
  return 0;
}
