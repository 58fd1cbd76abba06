#include "tests/effects/EffectFixture.h"

using namespace effecttest;

namespace {

class DiagonalWipesTest : public EffectTest {
 protected:
  std::unique_ptr<ImageHandle> src = CellPicture(1), old = CellPicture(2), dst = CellPicture(4);
};

TEST_F(DiagonalWipesTest, DiagonalRows) {
  const auto before = PixelsOf(dst.get());
  Draw(74, dst.get(), src.get(), old.get(), 0);
  EXPECT_EQ(PixelsOf(dst.get()), before);
  Draw(74, dst.get(), src.get(), old.get(), 128);  // m = 400
  struct { int32_t row, first, last; } rows[] = {{0, 0, 399}, {300, 300, 499}, {599, 399, 797}};
  for (auto r : rows) {
    const auto runs = Runs(dst.get(), r.row, 1);
    ASSERT_EQ(runs.size(), 1u) << r.row;
    EXPECT_EQ(runs[0], std::make_pair(r.first, r.last)) << r.row;
    EXPECT_EQ(At(dst.get(), r.first, r.row), Cell(1, r.first, r.row));
  }
  Draw(74, dst.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  auto d = CellPicture(4);
  Draw(75, d.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(d.get()), PixelsOf(src.get()));
}

TEST_F(DiagonalWipesTest, QuadrantsRunBothDiagonals) {
  Draw(76, dst.get(), src.get(), old.get(), 128);
  // Top-left: effect 74 on (0, 0, 400, 300) with m = 200: row 0 reveals 0..199.
  EXPECT_EQ(Runs(dst.get(), 0, 1).front(), std::make_pair(0, 199));
  // Top-right: effect 75 from (400, 0): q = 400 at row 0, span [200, 400) -> 600..799.
  EXPECT_EQ(Runs(dst.get(), 0, 1).back(), std::make_pair(600, 799));
  auto a = CellPicture(4), b = CellPicture(4);
  Draw(77, a.get(), src.get(), old.get(), 128);
  DrawEffect(75, b.get(), src.get(), old.get(), 0, 0, 0, 0, 400, 300, 128, 0);
  DrawEffect(74, b.get(), src.get(), old.get(), 400, 0, 400, 0, 400, 300, 128, 0);
  DrawEffect(74, b.get(), src.get(), old.get(), 0, 300, 0, 300, 400, 300, 128, 0);
  DrawEffect(75, b.get(), src.get(), old.get(), 400, 300, 400, 300, 400, 300, 128, 0);
  EXPECT_EQ(PixelsOf(a.get()), PixelsOf(b.get()));
}

TEST_F(DiagonalWipesTest, VWipes) {
  Draw(71, dst.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  auto d = CellPicture(4);
  Draw(71, d.get(), src.get(), old.get(), 128);  // m = 500
  EXPECT_EQ(At(d.get(), 0, 0), Cell(1, 0, 0));    // 1000 pixels limited to 800: unsqueezed
  EXPECT_EQ(At(d.get(), 799, 0), Cell(1, 799, 0));
  EXPECT_EQ(TagOf(At(d.get(), 199, 300)), 4u);    // row 300: 400 pixels from column 200
  EXPECT_EQ(At(d.get(), 200, 300), Cell(1, 0, 300));
  EXPECT_EQ(At(d.get(), 201, 300), Cell(1, 2, 300));
  EXPECT_EQ(At(d.get(), 599, 300), Cell(1, 798, 300));
  EXPECT_EQ(TagOf(At(d.get(), 600, 300)), 4u);
  EXPECT_EQ(TagOf(At(d.get(), 400, 599)), 4u);  // width 1000 - 1198 < 0
  auto u = CellPicture(4);
  Draw(72, u.get(), src.get(), old.get(), 128);  // the same from the bottom
  EXPECT_EQ(At(u.get(), 200, 299), Cell(1, 0, 299));
  EXPECT_EQ(At(u.get(), 799, 599), Cell(1, 799, 599));
  EXPECT_EQ(TagOf(At(u.get(), 400, 0)), 4u);
}

TEST_F(DiagonalWipesTest, BandDrops) {
  Draw(78, dst.get(), src.get(), old.get(), 3);  // P = 12800 * 3 / 256 = 150
  EXPECT_EQ(At(dst.get(), 0, 576), 0u);    // black line along the bottom band's top
  EXPECT_EQ(At(dst.get(), 149, 577), 0u);
  EXPECT_EQ(TagOf(At(dst.get(), 150, 576)), 4u);
  EXPECT_EQ(TagOf(At(dst.get(), 0, 575)), 4u);
  EXPECT_EQ(TagOf(At(dst.get(), 0, 578)), 4u);
  // At 255 the top band (handled last) still shows the old band pushed down.
  auto d = CellPicture(4);
  Draw(78, d.get(), src.get(), old.get(), 255);
  EXPECT_EQ(At(d.get(), 5, 599), Cell(2, 5, 12));  // P = 5550 for band 0: pushed down by 587
  EXPECT_EQ(At(d.get(), 5, 587), Cell(2, 5, 0));
  EXPECT_EQ(At(d.get(), 5, 586), Cell(1, 5, 586));
  // Vertical bands: a low level grows a line up from the bottom of the rightmost band.
  auto v = CellPicture(4);
  Draw(79, v.get(), src.get(), old.get(), 5);  // P = 20 * 600 * 5 / 256 = 234
  EXPECT_EQ(At(v.get(), 768, 599), 0u);
  EXPECT_EQ(At(v.get(), 769, 366), 0u);
  EXPECT_EQ(TagOf(At(v.get(), 768, 365)), 4u);
  EXPECT_EQ(TagOf(At(v.get(), 704, 599)), 4u);
}

}  // namespace
