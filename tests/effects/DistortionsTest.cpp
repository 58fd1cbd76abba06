#include "tests/effects/EffectFixture.h"

#include "engine/effects/EffectDraw.h"

#include <algorithm>
#include <cmath>

using namespace effecttest;

namespace {

class DistortionsTest : public EffectTest {
 protected:
  std::unique_ptr<ImageHandle> src = CellPicture(1), old = CellPicture(2), dst = CellPicture(4);
};

TEST_F(DistortionsTest, JitterWithoutOffsetsAtTheEnds) {
  Draw(1, dst.get(), src.get(), old.get(), 255);  // m = 1: every row unshifted
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  auto d = CellPicture(4);
  Draw(2, d.get(), src.get(), old.get(), 1);  // L = 1: j = 0
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
  // The first use builds the tables and so reseeds: two sessions draw the same frame.
  auto a = CellPicture(4), b = CellPicture(4);
  ReleaseEffectTables();
  Random::Seed(5);
  Draw(1, a.get(), src.get(), old.get(), 128);
  ReleaseEffectTables();
  Random::Seed(77);
  Draw(1, b.get(), src.get(), old.get(), 128);
  EXPECT_EQ(PixelsOf(a.get()), PixelsOf(b.get()));
  // Offsets lie within +-64 at level 128: row r shows the new row r shifted by j.
  for (int32_t r : {0, 100, 599}) {
    const auto runs = Runs(a.get(), r, 1);
    ASSERT_FALSE(runs.empty());
    const uint32_t first = At(a.get(), runs[0].first, r);
    const int32_t j = runs[0].first - static_cast<int32_t>(first & 0x3FF);
    EXPECT_GE(j, -64);
    EXPECT_LT(j, 64);
    EXPECT_EQ((first >> 10) & 0x3FF, static_cast<uint32_t>(r));
  }
}

TEST_F(DistortionsTest, Swirls) {
  Draw(16, dst.get(), src.get(), old.get(), 1);
  // The old picture nearly in place over the new: the centre samples itself, a corner's
  // zoomed sample falls outside and leaves the new picture.
  EXPECT_EQ(At(dst.get(), 400, 300), Cell(2, 400, 300));
  EXPECT_EQ(At(dst.get(), 0, 0), Cell(1, 0, 0));
  EXPECT_EQ(TagOf(At(dst.get(), 200, 150)), 2u);

  auto white = Picture(800, 600, 0x00FFFFFF);
  auto black = Picture(800, 600);
  Draw(18, black.get(), white.get(), old.get(), 128);  // halfway toward the swirled picture
  EXPECT_EQ(At(black.get(), 400, 300), 0x007F7F7Fu);
  EXPECT_EQ(At(black.get(), 380, 290), 0x007F7F7Fu);
  Draw(18, black.get(), white.get(), old.get(), 128);
  EXPECT_EQ(At(black.get(), 400, 300), 0x00BFBFBFu);  // converging over the frames
  Draw(18, black.get(), src.get(), old.get(), 255);
  EXPECT_EQ(PixelsOf(black.get()), PixelsOf(src.get()));

  // Effect 17 blends the twisted old picture into the new at its own weight.
  auto grey = Picture(800, 600, 0x00808080);
  auto d = Picture(800, 600);
  Draw(17, d.get(), white.get(), grey.get(), 64);  // (255 * 64 + 128 * 192) >> 8
  EXPECT_EQ(At(d.get(), 400, 300), 0x009F9F9Fu);
  Draw(17, d.get(), src.get(), grey.get(), 0);  // level 0: nothing
  EXPECT_EQ(At(d.get(), 400, 300), 0x009F9F9Fu);
}

// The swirls straight from their formula, one pixel at a time through PixelAt.
void PlainSwirl(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t L,
                int32_t w, int32_t h) {
  const EffectTables* t = GetEffectTables();
  if (index != 18) DrawEffect(14, dst, src, src2, 0, 0, 0, 0, w, h, 256, 0);  // the first copy
  // The products wrap at 32 bits, as the formula's integers do.
  auto wrap = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  };
  const int32_t cx = w / 2, cy = h / 2, rmax = t->distance[cy][cx];
  const int32_t S = index == 18 ? 2 * (255 - L) : 2 * L;
  ImageHandle* sampled = index == 18 ? src : src2;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) {
      const int32_t dx = c - cx, dy = r - cy;
      const int32_t dd = t->distance[std::abs(dy)][std::abs(dx)];
      const int32_t a = ((((rmax - dd) >> 16) * S) >> 7) % 512;
      const int32_t c1 = t->cosine[(512 - a) & 511], c2 = t->cosine[(384 - a) & 511];
      int32_t X = dx, Y = dy;
      if (index == 16) X = dx * 256 / (256 - L), Y = dy * 256 / (256 - L);
      const int32_t px = (wrap(X, c1) >> 16) - (wrap(Y, c2) >> 16) + cx;
      const int32_t py = (wrap(X, c2) >> 16) + (wrap(Y, c1) >> 16) + cy;
      const uint32_t* p = sampled->GetSurface()->PixelAt(px, py);
      if (!p) continue;
      uint32_t* o = dst->GetSurface()->PixelAt(c, r);
      uint32_t out = *o & 0xFF000000u;
      for (int ch = 0; ch < 3; ++ch) {
        const int dc = (*o >> (8 * ch)) & 255, sc = (*p >> (8 * ch)) & 255;
        const int v = index == 16 ? sc : index == 17 ? (dc * L + sc * (256 - L)) >> 8 : (sc * L + dc * (256 - L)) >> 8;
        out |= static_cast<uint32_t>(v) << (8 * ch);
      }
      *o = out;
    }
}

TEST_F(DistortionsTest, SwirlsMatchTheirFormula) {
  for (uint32_t index : {16u, 17u, 18u})
    for (int32_t level : {1, 64, 128, 200, 254}) {
      auto a = CellPicture(4), b = CellPicture(4);
      Draw(index, a.get(), src.get(), old.get(), level);
      PlainSwirl(index, b.get(), src.get(), old.get(), level, 800, 600);
      ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << index << " level " << level;
    }
}

TEST_F(DistortionsTest, ShattersAndImplosion) {
  const auto before = PixelsOf(dst.get());
  for (uint32_t index : {19u, 20u, 21u}) {
    Draw(index, dst.get(), src.get(), old.get(), 0);
    EXPECT_EQ(PixelsOf(dst.get()), before) << index;
  }
  auto white = Picture(800, 600, 0x00FFFFFF), black = Picture(800, 600);
  auto d = Picture(800, 600, 0x00123456);
  Draw(19, d.get(), white.get(), black.get(), 255);
  // The centre block stays in place: the old picture under a 255/256 share of the new.
  EXPECT_EQ(At(d.get(), 400, 300), 0x00FEFEFEu);
  Draw(21, d.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
  // Implosion at 255: the centre block lands on its place.
  auto e = CellPicture(4);
  Draw(21, e.get(), src.get(), old.get(), 255);
  EXPECT_EQ(At(e.get(), 400, 300), Cell(1, 400, 300));
}

// The shatters and the implosion block by block through the blits themselves: a self
// copy and a grey blend per 4 x 4 block, a keyed copy per 4 x 2 block.
void PlainBlocks(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t L) {
  const EffectTables* t = GetEffectTables();
  auto dist = [&](int32_t dy, int32_t dx) { return t->distance[std::abs(dy)][std::abs(dx)] >> 16; };
  const int32_t w = 800, h = 600, s = w + h;
  if (index == 21) {
    const int32_t travel = s - ((s * L) >> 8), angle = 2 * (256 - L);
    const int32_t cosX = t->cosine[(angle - 128) & 511], cosY = t->cosine[angle & 511];
    for (int32_t r = 0; r < h; r += 2)
      for (int32_t c = 0; c < w; c += 4) {
        const int32_t dx = c - 400, dy = r - 300, d = dist(dy, dx);
        const int32_t ux = d ? (static_cast<int32_t>(static_cast<uint32_t>(cosX) * static_cast<uint32_t>(dx * 256)) >> 16) / d : 0;
        const int32_t uy = d ? (static_cast<int32_t>(static_cast<uint32_t>(cosY) * static_cast<uint32_t>(dy * 256)) >> 16) / d : 0;
        EffectDraw::CopyTo(dst, src, c, r, c + 4, r + 2, ((ux * travel) >> 8) + c, ((uy * travel) >> 8) + r);
      }
    return;
  }
  const bool out = index == 19;
  const int32_t a0 = 1, ai = out ? 76 : 36, bi = out ? 52 : 12;
  const int32_t travel = out ? s - ((s * L) >> 8) : s - (((256 - L) * s) >> 8);
  const int32_t k = out ? L : 256 - L;
  if (out) EffectDraw::Copy(dst, src2, 0, 0, w, h);
  ImageHandle* piece = out ? src : src2;
  for (int32_t r = 0, i = 0; r < h; r += 4, ++i)
    for (int32_t c = 0, j = 0; c < w; c += 4, ++j) {
      const int32_t dx = c - 400, dy = r - 300, d = dist(dy, dx);
      const int32_t ux = d ? dx * 256 / d : 0, uy = d ? dy * 256 / d : 0;
      const int32_t X = c + ((t->noise[(bi * i + 4 * j) & 255] * ux * travel) >> 16);
      const int32_t Y = r + ((t->noise[(a0 + ai * i + 4 * j) & 255] * uy * travel) >> 16);
      EffectDraw::SelfCopy(dst, c, r, c + 4, r + 4, X, Y);
      EffectDraw::BlendTo(dst, piece, c, r, c + 4, r + 4, X, Y, 0x010101u * (255 - k), 0x010101u * k);
    }
}

TEST_F(DistortionsTest, ShattersAndImplosionMatchTheirBlits) {
  for (uint32_t index : {19u, 20u, 21u})
    for (int32_t level : {1, 77, 128, 255}) {
      auto a = CellPicture(4), b = CellPicture(4);
      Draw(index, a.get(), src.get(), old.get(), level);
      PlainBlocks(index, b.get(), src.get(), old.get(), level);
      ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << index << " level " << level;
    }
}

// Effects 24 and 25 as the blits draw them, row by row, for the row loop to match.
void PlainWaveBlend(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x, int32_t level) {
  const EffectTables* t = GetEffectTables();
  const auto grey = [](int32_t v) { return 0x010101u * static_cast<uint32_t>(v); };
  const int32_t k = 255 - ((level * level) >> 8);
  for (int32_t i = 0; i < 600; ++i) {
    const int32_t scale = index == 24 ? 255 - level : level;
    const int32_t offset = static_cast<int16_t>((t->cosine[8 * (i & 63)] * scale) >> 16);
    const int32_t at = x + offset;
    if (index == 24) {
      if (src2) EffectDraw::CopyTo(dst, src2, 0, i, 800, i + 1, at, i);
      if (level < 1 || level > 255) continue;
      EffectDraw::SelfCopy(dst, 0, i, 800, i + 1, at, i);
      EffectDraw::BlendTo(dst, src, 0, i, 800, i + 1, at, i, grey(255 - level), grey(level));
      continue;
    }
    EffectDraw::Copy(dst, src, x, i, offset < 0 ? x + 800 : x + offset, i + 1);
    EffectDraw::CopyTo(dst, src, 0, i, 800, i + 1, at, i);
    if (k == 0 || !src2) continue;
    EffectDraw::SelfCopy(dst, 0, i, 800, i + 1, at, i);
    EffectDraw::BlendTo(dst, src2, 0, i, 800, i + 1, at, i, grey(255 - k), grey(k));
  }
}

TEST_F(DistortionsTest, WaveBlendsMatchTheirBlits) {
  for (uint32_t index : {24u, 25u})
    for (int32_t level : {0, 1, 77, 128, 200, 255})
      for (int32_t x : {0, 13, -7, 900})
        for (bool withOld : {true, false}) {
          auto a = CellPicture(4), b = CellPicture(4);
          ImageHandle* o = withOld ? old.get() : nullptr;
          DrawEffect(index, a.get(), src.get(), o, x, 0, 0, 0, 800, 600, level, 0);
          PlainWaveBlend(index, b.get(), src.get(), o, x, level);
          ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << index << " level " << level << " x " << x;
        }
}

TEST_F(DistortionsTest, Waves) {
  Draw(22, dst.get(), src.get(), old.get(), 0);
  EXPECT_EQ(At(dst.get(), 510, 0), Cell(1, 0, 0));  // row 0 shifted by 510
  EXPECT_EQ(TagOf(At(dst.get(), 509, 0)), 4u);
  EXPECT_EQ(At(dst.get(), 0, 128), Cell(1, 0, 128));  // row 128 by 0
  EXPECT_EQ(At(dst.get(), 0, 256 + 128), Cell(1, 0, 384));
  auto d = CellPicture(4);
  Draw(23, d.get(), src.get(), old.get(), 0);  // the opposite phase: row 0 by -510
  EXPECT_EQ(At(d.get(), 0, 0), Cell(1, 510, 0));
  Draw(22, d.get(), src.get(), old.get(), 255);
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
  // Effect 24 at 255: offsets 0, the old rows under a 255/256 share of the new.
  auto white = Picture(800, 600, 0x00FFFFFF), black = Picture(800, 600);
  auto e = Picture(800, 600, 0x00123456);
  Draw(24, e.get(), white.get(), black.get(), 255);
  EXPECT_EQ(At(e.get(), 3, 3), 0x00FEFEFEu);
  // Effect 25 at level 0: offsets 0, the new picture under the whole old one (k = 255).
  Draw(25, e.get(), black.get(), white.get(), 0);
  EXPECT_EQ(At(e.get(), 3, 3), 0x00FEFEFEu);
}

TEST_F(DistortionsTest, Zooms) {
  Draw(33, dst.get(), src.get(), old.get(), 128);  // half size at (200, 150)
  EXPECT_EQ(At(dst.get(), 200, 150), Cell(1, 0, 0));
  EXPECT_EQ(At(dst.get(), 201, 151), Cell(1, 2, 2));
  EXPECT_EQ(At(dst.get(), 599, 449), Cell(1, 798, 598));
  EXPECT_EQ(TagOf(At(dst.get(), 199, 150)), 4u);
  EXPECT_EQ(TagOf(At(dst.get(), 600, 449)), 4u);
  auto d = CellPicture(4);
  Draw(34, d.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
  Draw(35, d.get(), src.get(), old.get(), 0);  // 796 x 597 of the old at (2, 2)
  EXPECT_EQ(At(d.get(), 0, 0), Cell(1, 0, 0));
  EXPECT_EQ(At(d.get(), 2, 2), Cell(2, 0, 0));
  Draw(35, d.get(), src.get(), old.get(), 256);  // the zoomed size is below 0: the new alone
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
}

// The ripple straight from its formula: a square root and two divisions per pixel.
void PlainRipple(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t L) {
  const EffectTables* t = GetEffectTables();
  int32_t P[256], Q[256];
  for (int k = 0; k < 256; ++k) P[k] = (k * L) >> 8, Q[k] = (k * (256 - L)) >> 8;
  const int32_t phi = 8 * L + 16;
  for (int32_t r = 0; r < 600; ++r)
    for (int32_t c = 0; c < 800; ++c) {
      const int32_t dx = c - 400, dy = r - 300;
      const int32_t D = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 1.0);
      const int32_t wave = t->cosine[(8 * (D - phi)) & 511] >> 13;
      const int32_t Dp = std::min(D, 512);
      const int32_t amp = ((512 - Dp) * wave) / 512;
      const int32_t ex = (dx * amp) / Dp, ey = (dy * amp) / Dp;
      const int32_t px = std::clamp(c + ex, 0, 792), py = std::clamp(r + ey, 0, 592);
      const uint32_t n = At(src, px, py), o = At(src2, c, r);
      uint32_t out = At(dst, c, r) & 0xFF000000u;
      for (int ch = 0; ch < 3; ++ch) {
        const int32_t v = ((Q[(o >> (8 * ch)) & 255] + P[(n >> (8 * ch)) & 255]) & 255) + 2 * ey;
        out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << (8 * ch);
      }
      Set(dst, c, r, out);
    }
}

TEST_F(DistortionsTest, RippleMatchesItsFormula) {
  for (int32_t level : {1, 37, 128, 200, 255}) {
    auto a = CellPicture(4), b = CellPicture(4);
    Draw(36, a.get(), src.get(), old.get(), level);
    PlainRipple(b.get(), src.get(), old.get(), level);
    ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << level;
  }
  // At the centre: no displacement, a plain cross-fade of the two pixels there.
  auto white = Picture(800, 600, 0x00FFFFFF), grey = Picture(800, 600, 0x00404040);
  auto d = Picture(800, 600);
  Draw(36, d.get(), white.get(), grey.get(), 128);
  EXPECT_EQ(At(d.get(), 400, 300), 0x009F9F9Fu);  // 127 + 32
}

}  // namespace
