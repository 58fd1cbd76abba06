#include "tests/effects/EffectFixture.h"

using namespace effecttest;

namespace {

class FadesTest : public EffectTest {};

TEST_F(FadesTest, InterlacedFadeConvergesOverTwoCalls) {
  auto dst = Picture(800, 600), white = Picture(800, 600, 0x00FFFFFF), old = Picture(800, 600);
  EXPECT_EQ(white->phase, 0);
  Draw(4, dst.get(), white.get(), old.get(), 128);
  EXPECT_EQ(white->phase, 1);
  EXPECT_EQ(At(dst.get(), 5, 0), 0x007F7F7Fu);  // 0 + 127 - 0
  EXPECT_EQ(At(dst.get(), 5, 1), 0u);
  EXPECT_EQ(At(dst.get(), 5, 598), 0x007F7F7Fu);
  Draw(4, dst.get(), white.get(), old.get(), 128);
  EXPECT_EQ(white->phase, 0);
  EXPECT_EQ(At(dst.get(), 5, 1), 0x007F7F7Fu);
  EXPECT_EQ(At(dst.get(), 5, 599), 0x007F7F7Fu);
  Draw(4, dst.get(), white.get(), old.get(), 128);  // row 0 again: 127 + 127 - 63
  EXPECT_EQ(At(dst.get(), 5, 0), 0x00BFBFBFu);
  // Level 0 draws nothing and keeps the phase; 256 copies the new picture.
  Draw(4, dst.get(), white.get(), old.get(), 0);
  EXPECT_EQ(white->phase, 1);
  Draw(4, dst.get(), white.get(), old.get(), 256);
  EXPECT_EQ(At(dst.get(), 5, 2), 0x00FFFFFFu);
  EXPECT_EQ(white->phase, 1);
}

TEST_F(FadesTest, InterlacedFadeThroughTheNegative) {
  auto dst = Picture(800, 600), src = Picture(800, 600, 0x00204060), old = Picture(800, 600, 0x00FFFFFF);
  Draw(37, dst.get(), src.get(), old.get(), 255);
  // P[255 - s] + Q[o] = (s' * 255 >> 8) + (255 >> 8).
  EXPECT_EQ(At(dst.get(), 0, 0), 0x00DEBE9Eu);
  EXPECT_EQ(At(dst.get(), 0, 1), 0u);
  EXPECT_EQ(src->phase, 1);
}

TEST_F(FadesTest, CrossFades) {
  auto src = CellPicture(1), old = Picture(800, 600, 0x00808080);
  auto dst = Picture(800, 600, 0x00010203);
  Draw(39, dst.get(), src.get(), old.get(), 0);
  EXPECT_EQ(At(dst.get(), 3, 3), 0x00010203u);  // level 0 leaves dst
  Draw(68, dst.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));  // an exact copy
  // Level 1 of effect 39: the old picture with a 1/256 share of the new.
  auto flat = Picture(800, 600, 0x00FFFFFF);
  Draw(39, dst.get(), flat.get(), old.get(), 1);
  // 128 * 254 >> 8 + 255 * 1 >> 8 = 127 (BltBlend), fourth byte 0.
  EXPECT_EQ(At(dst.get(), 0, 0), 0x007F7F7Fu);
  // Effect 68 without an old picture accumulates in dst; with the pan's viewport offset.
  auto acc = Picture(800, 600);
  DrawEffect(68, acc.get(), flat.get(), nullptr, 0, 0, 100, 50, 700, 550, 128, 0);
  EXPECT_EQ(At(acc.get(), 0, 0), 0x007F7F7Fu);
  EXPECT_EQ(At(acc.get(), 699, 549), 0x007F7F7Fu);
  EXPECT_EQ(At(acc.get(), 700, 0), 0u);
  DrawEffect(68, acc.get(), flat.get(), nullptr, 0, 0, 100, 50, 700, 550, 128, 0);
  EXPECT_EQ(At(acc.get(), 0, 0), 0x00BEBEBEu);  // 127 + 63
}

TEST_F(FadesTest, GreyBlend) {
  auto dst = Picture(800, 600), src = Picture(800, 600, 0x00306090), old = Picture(800, 600, 0x00FF0000);
  Draw(73, dst.get(), src.get(), old.get(), 128);
  EXPECT_EQ(At(dst.get(), 9, 9), 0x00606060u);
  Draw(73, dst.get(), src.get(), old.get(), 0);
  EXPECT_EQ(At(dst.get(), 9, 9), 0x00FF0000u);
  Draw(73, dst.get(), src.get(), old.get(), 255);  // f = 254: nearly the new picture
  EXPECT_EQ(At(dst.get(), 9, 9), 0x0030608Fu);
}

TEST_F(FadesTest, DitherDissolve) {
  auto src = Picture(800, 600, 0x00FFFFFF);
  auto dst = Picture(800, 600);
  Draw(15, dst.get(), src.get(), nullptr, 0);
  // Level 0: column 0 of row 2 and column 2 of row 0 of every cell.
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t c = 0; c < 8; ++c) {
      const bool set = (c % 4 == 0 && r % 4 == 2) || (c % 4 == 2 && r % 4 == 0);
      EXPECT_EQ(At(dst.get(), c, r), set ? 0x00FFFFFFu : 0u) << c << "," << r;
    }
  Draw(15, dst.get(), src.get(), nullptr, 224);
  for (uint32_t v : PixelsOf(dst.get())) ASSERT_EQ(v, 0x00FFFFFFu);
  auto low = Picture(800, 600);
  Draw(15, low.get(), src.get(), nullptr, -40);  // below 0: the first pattern, not a stray read
  EXPECT_EQ(At(low.get(), 2, 0), 0x00FFFFFFu);
  EXPECT_EQ(At(low.get(), 1, 0), 0u);
}

TEST_F(FadesTest, Mosaics) {
  auto src = CellPicture(1);
  auto dst = Picture(800, 600);
  Draw(3, dst.get(), src.get(), nullptr, 0);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  Draw(3, dst.get(), src.get(), nullptr, 8);  // 2 x 2 blocks
  EXPECT_EQ(At(dst.get(), 1, 1), Cell(1, 0, 0));
  EXPECT_EQ(At(dst.get(), 3, 2), Cell(1, 2, 2));
  Draw(38, dst.get(), src.get(), nullptr, 0);  // 33 x 33 blocks; the last ones cut short
  EXPECT_EQ(At(dst.get(), 32, 32), Cell(1, 0, 0));
  EXPECT_EQ(At(dst.get(), 33, 0), Cell(1, 33, 0));
  EXPECT_EQ(At(dst.get(), 799, 599), Cell(1, 792, 594));
  Draw(38, dst.get(), src.get(), nullptr, 249);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  // Levels far outside 0..256 keep blocks of at least one pixel.
  Draw(3, dst.get(), src.get(), nullptr, -1000);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
}

TEST_F(FadesTest, RuleWipeThresholds) {
  auto src = Picture(800, 600, 0x00FFFFFF), old = Picture(800, 600);
  auto mask = Picture(800, 600);
  for (int32_t c = 0; c < 800; ++c) mask->GetSurface()->Row(0)[c] = c < 400 ? 255 : 0;
  RuleImage = std::move(mask);
  struct { int32_t level; uint32_t white, black; } cases[] = {
      {0, 0, 0},                  // p = 0: the old picture everywhere
      {1, 0, 0},                  // p = 1
      {2, 0x030303, 0},           // p = 2: white starts, t = 4
      {51, 0xF7F7F7, 0},          // p = 63: t = 248
      {52, 0xFEFEFE, 0},          // p = 65: t = 255, one step below the new picture
      {205, 0xFEFEFE, 0},         // p = 256: black has not started
      {206, 0xFEFEFE, 0x030303},  // p = 257
      {255, 0xFEFEFE, 0xF7F7F7},  // p = 318
      {256, 0xFEFEFE, 0xFEFEFE},  // p = 320
  };
  for (auto c : cases) {
    auto dst = Picture(800, 600, 0x00123456);
    Draw(40, dst.get(), src.get(), old.get(), c.level);
    EXPECT_EQ(At(dst.get(), 10, 0), c.white) << c.level;
    EXPECT_EQ(At(dst.get(), 500, 0), c.black) << c.level;
  }
}

TEST_F(FadesTest, MissingOrSmallMaskCountsAsBlack) {
  auto src = Picture(800, 600, 0x00FFFFFF), old = Picture(800, 600);
  for (int kind = 0; kind < 3; ++kind) {
    if (kind == 0) RuleImage.reset();
    if (kind == 1) RuleImage = Picture(0, 0);
    if (kind == 2) RuleImage = Picture(100, 50, 0x000000FF);
    auto dst = Picture(800, 600);
    Draw(40, dst.get(), src.get(), old.get(), 230);  // p = 287: black at t = 124
    EXPECT_EQ(At(dst.get(), 700, 500), 0x007B7B7Bu) << kind;
    EXPECT_EQ(At(dst.get(), 99, 49), kind == 2 ? 0x00FEFEFEu : 0x007B7B7Bu) << kind;
    EXPECT_EQ(At(dst.get(), 100, 49), 0x007B7B7Bu) << kind;
    Draw(32, dst.get(), src.get(), old.get(), 16);  // t = 1 under black: (255 * 1) >> 8 = 0
    EXPECT_EQ(At(dst.get(), 700, 500), 0u) << kind;
  }
}

TEST_F(FadesTest, RuleBlend) {
  auto src = Picture(800, 600, 0x11FFFFFF), old = Picture(800, 600);
  auto mask = Picture(800, 600, 0x000000FF);
  mask->GetSurface()->Row(0)[0] = 0;
  RuleImage = std::move(mask);
  auto dst = Picture(800, 600, 0x00ABCDEF);
  Draw(32, dst.get(), src.get(), old.get(), 0);  // t = 0 everywhere: unchanged
  EXPECT_EQ(At(dst.get(), 5, 5), 0x00ABCDEFu);
  Draw(32, dst.get(), src.get(), old.get(), 128);  // white: t = 127 + 64; black: t = 64
  EXPECT_EQ(At(dst.get(), 5, 5), 0x00BEBEBEu);
  EXPECT_EQ(At(dst.get(), 0, 0), 0x003F3F3Fu);
  Draw(32, dst.get(), src.get(), old.get(), 256);  // t > 255: all four bytes of the new
  EXPECT_EQ(At(dst.get(), 0, 0), 0x11FFFFFFu);
}

TEST_F(FadesTest, SoftWipeBand) {
  auto src = Picture(800, 600, 0x00FFFFFF);
  auto dst = Picture(800, 600);
  Draw(62, dst.get(), src.get(), nullptr, 100);  // p = 412: columns 157..412, weights 255..0
  EXPECT_EQ(At(dst.get(), 156, 3), 0u);
  EXPECT_EQ(At(dst.get(), 157, 3), 0x00FEFEFEu);  // weight 255: 255 * 255 >> 8
  EXPECT_EQ(At(dst.get(), 411, 3), 0u);           // weight 1: 255 >> 8
  EXPECT_EQ(At(dst.get(), 284, 3), 0x007F7F7Fu);  // weight 128
  EXPECT_EQ(At(dst.get(), 412, 3), 0u);
  Draw(62, dst.get(), src.get(), nullptr, 255);
  EXPECT_EQ(At(dst.get(), 799, 599), 0x00FFFFFFu);
  struct { uint32_t index; int32_t level; int32_t c, r; uint32_t v; } cases[] = {
      {63, 100, 643, 0, 0x00FEFEFE}, {63, 100, 642, 0, 0x00FDFDFD}, {63, 100, 388, 0, 0},
      {64, 100, 0, 79, 0x00FEFEFE},  {64, 100, 0, 78, 0},           {65, 100, 0, 521, 0x00FEFEFE},
      {65, 100, 0, 266, 0},          {66, 100, 194, 0, 0},
      // The centre line belongs to both lines of the last pair and is blended twice.
      {66, 100, 400, 0, 0x00F4F4F4}, {67, 50, 0, 300, 0x00898989}};
  for (auto c : cases) {
    auto d = Picture(800, 600);
    Draw(c.index, d.get(), src.get(), nullptr, c.level);
    EXPECT_EQ(At(d.get(), c.c, c.r), c.v) << c.index << " at " << c.c << "," << c.r;
  }
}

// The transition that keeps the message window draws only the top 406 rows.
TEST_F(FadesTest, MessageWindowAreaIsLeftAlone) {
  auto src = Picture(800, 600, 0x00FFFFFF), old = Picture(800, 600, 0x00808080);
  RuleImage = Picture(800, 600, 0x000000FF);
  for (uint32_t index : {3u, 4u, 32u, 37u, 39u, 40u, 68u, 73u}) {
    auto dst = Picture(800, 600, 0x00010101);
    src->phase = 0;
    Draw(index, dst.get(), src.get(), old.get(), 200, 800, 406);
    EXPECT_NE(At(dst.get(), 0, 404), 0x00010101u) << index;
    EXPECT_EQ(At(dst.get(), 0, 406), 0x00010101u) << index;
    EXPECT_EQ(At(dst.get(), 799, 599), 0x00010101u) << index;
  }
}

}  // namespace
