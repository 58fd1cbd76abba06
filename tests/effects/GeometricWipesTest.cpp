#include "tests/effects/EffectFixture.h"

using namespace effecttest;

// Tags: 1 new picture, 2 old picture, 4 what dst held before.
namespace {

class GeometricWipesTest : public EffectTest {
 protected:
  std::unique_ptr<ImageHandle> src = CellPicture(1), old = CellPicture(2), dst = CellPicture(4);
};

TEST_F(GeometricWipesTest, EllipseAtLevel128IsADiscOfRadius350) {
  Draw(0, dst.get(), src.get(), old.get(), 128);
  // Chords of the disc about (400, 300): s = trunc(sqrt(700^2 - 4 t^2)), from 400 - s / 2.
  struct { int32_t row, first, last; } rows[] = {
      {0, 220, 579}, {300, 50, 749}, {599, 219, 581}, {100, 113, 686}};
  for (auto r : rows) {
    const auto runs = Runs(dst.get(), r.row, 1);
    ASSERT_EQ(runs.size(), 1u) << r.row;
    EXPECT_EQ(runs[0].first, r.first) << r.row;
    EXPECT_EQ(runs[0].second, r.last) << r.row;
    EXPECT_EQ(At(dst.get(), r.first, r.row), Cell(1, r.first, r.row));
  }
  // Level 0 draws nothing, 256 the whole area.
  auto fresh = CellPicture(4);
  Draw(0, fresh.get(), src.get(), old.get(), 0);
  EXPECT_EQ(PixelsOf(fresh.get()), PixelsOf(CellPicture(4).get()));
  Draw(0, fresh.get(), src.get(), old.get(), 256);
  EXPECT_EQ(PixelsOf(fresh.get()), PixelsOf(src.get()));
}

TEST_F(GeometricWipesTest, StripsOverTheOldPicture) {
  Draw(5, dst.get(), src.get(), old.get(), 0);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(old.get()));
  Draw(5, dst.get(), src.get(), old.get(), 128);  // n = 30
  const auto runs = Runs(dst.get(), 10, 1);
  // Strips 0 to 10 complete (columns 0..219), then strip k has 30 - k pixels up to strip 29.
  ASSERT_EQ(runs.size(), 19u);
  EXPECT_EQ(runs[0], std::make_pair(0, 238));     // strip 11 (19 pixels) joins the complete ones
  EXPECT_EQ(runs[1], std::make_pair(240, 257));   // strip 12: 18 pixels
  EXPECT_EQ(runs[18], std::make_pair(580, 580));  // strip 29: 1 pixel
  EXPECT_EQ(TagOf(At(dst.get(), 600, 10)), 2u);   // strip 30 not drawn
  struct { uint32_t index; int32_t level; int32_t c, r; uint32_t tag; } cases[] = {
      {6, 128, 780, 5, 1}, {6, 128, 799, 5, 1}, {6, 128, 0, 5, 2}, {7, 128, 5, 219, 1},
      {7, 128, 5, 580, 1}, {7, 128, 5, 581, 2}, {8, 128, 5, 599, 1}, {8, 128, 5, 0, 1}, {8, 128, 5, 1, 2},  {7, 210, 5, 599, 1}};
  for (auto c : cases) {
    auto d = CellPicture(4);
    Draw(c.index, d.get(), src.get(), old.get(), c.level);
    EXPECT_EQ(TagOf(At(d.get(), c.c, c.r)), c.tag) << c.index << " at " << c.c << "," << c.r;
  }
}

TEST_F(GeometricWipesTest, SlitsBarsAndRectangles) {
  struct { uint32_t index; int32_t level; int32_t c, r; uint32_t tag; } cases[] = {
      {9, 0, 400, 300, 4},   {9, 256, 0, 0, 1},     {9, 256, 799, 599, 1}, {9, 128, 200, 0, 1},
      {9, 128, 199, 0, 4},   {10, 128, 199, 9, 1},  {10, 128, 200, 9, 4},  {10, 128, 600, 9, 1},
      {11, 128, 0, 150, 1},  {11, 128, 0, 149, 4},  {12, 128, 0, 149, 1},  {12, 128, 0, 450, 1},
      {12, 128, 0, 300, 4},  {13, 128, 200, 150, 1}, {13, 128, 199, 150, 4}, {14, 128, 399, 299, 1},
      {14, 128, 400, 299, 4}, {14, 128, 399, 300, 4}};
  for (auto c : cases) {
    auto d = CellPicture(4);
    Draw(c.index, d.get(), src.get(), old.get(), c.level);
    EXPECT_EQ(TagOf(At(d.get(), c.c, c.r)), c.tag) << c.index << " level " << c.level << " at " << c.c << "," << c.r;
  }
}

// Row lengths v * f with v := (r * t) mod 10 + 16; with the clock fixed they follow the
// random sequence.
TEST_F(GeometricWipesTest, RaggedEdgesWithAFixedClockAndGenerator) {
  EffectClock::Set([] { return 7u; });
  Random::Seed(42);
  Draw(26, dst.get(), src.get(), old.get(), 0);  // f = 1
  Random::Seed(42);
  for (int32_t r = 0; r < 600; ++r) {
    const uint32_t v = (static_cast<uint32_t>(Random::Next()) * 7u) % 10u + 16u;
    const auto runs = Runs(dst.get(), r, 1);
    ASSERT_EQ(runs.size(), 1u) << r;
    ASSERT_EQ(runs[0], std::make_pair(0, static_cast<int32_t>(v) - 1)) << r;
  }
  // Two calls at the same level draw different edges: the sequence moves on by 600.
  auto a = CellPicture(4), b = CellPicture(4);
  Draw(26, a.get(), src.get(), old.get(), 128);
  Draw(26, b.get(), src.get(), old.get(), 128);
  EXPECT_NE(PixelsOf(a.get()), PixelsOf(b.get()));
  // Level 255: f = 40, rows of 640 to 1000 pixels; right and bottom wipes mirror it.
  Random::Seed(1);
  Draw(60, dst.get(), src.get(), old.get(), 255);
  Random::Seed(1);
  for (int32_t r = 0; r < 600; ++r) {
    const int32_t len = static_cast<int32_t>((static_cast<uint32_t>(Random::Next()) * 7u) % 10u + 16u) * 40;
    ASSERT_EQ(TagOf(At(dst.get(), 799, r)), 1u);
    if (len < 800) {
      ASSERT_EQ(TagOf(At(dst.get(), 800 - len - 1, r)), 4u) << r;
    }
  }
  auto bottom = CellPicture(4);
  Random::Seed(3);
  Draw(61, bottom.get(), src.get(), old.get(), 255);
  Random::Seed(3);
  for (int32_t c = 0; c < 800; ++c) {
    const int32_t len = static_cast<int32_t>((static_cast<uint32_t>(Random::Next()) * 7u) % 10u + 16u) * 40;
    ASSERT_EQ(TagOf(At(bottom.get(), c, 0)), len >= 600 ? 1u : 4u) << c;
    ASSERT_EQ(TagOf(At(bottom.get(), c, 599)), 1u) << c;
  }
}

TEST_F(GeometricWipesTest, Smears) {
  Draw(28, dst.get(), src.get(), old.get(), 255);  // s = 596
  for (int32_t r : {0, 300, 595}) EXPECT_EQ(At(dst.get(), 10, r), Cell(1, 10, 596)) << r;
  for (int32_t r : {596, 597, 599}) EXPECT_EQ(At(dst.get(), 10, r), Cell(1, 10, r)) << r;
  Draw(29, dst.get(), src.get(), old.get(), 128);  // s = 399
  EXPECT_EQ(At(dst.get(), 0, 7), Cell(1, 399, 7));
  EXPECT_EQ(At(dst.get(), 398, 7), Cell(1, 399, 7));
  EXPECT_EQ(At(dst.get(), 400, 7), Cell(1, 400, 7));
}

// The rows drawn at once must give the column copies' pixels, key pixels included (a key
// at the smear column leaves the whole smeared part of its row alone).
TEST_F(GeometricWipesTest, SmearRightMatchesItsColumnCopies) {
  auto keyed = CellPicture(1);
  for (int32_t r = 0; r < 600; r += 7)
    for (int32_t c : {0, 3, 399, 400, 401, 797, 799}) Set(keyed.get(), c, r, kColorKeyGreen);
  for (int32_t level : {-5, 0, 1, 128, 255, 256, 300}) {
    auto a = CellPicture(4), b = CellPicture(4);
    Draw(29, a.get(), keyed.get(), old.get(), level);
    const int32_t s = (799 * level) >> 8;
    for (int32_t c = 0; c < 800; ++c) {
      const int32_t from = c < s ? s : c;
      Rect rect{from, 0, from + 1, 600};
      b->GetSurface()->BltKeyed(keyed.get(), c, 0, &rect, nullptr, nullptr);
    }
    ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << level;
  }
}

TEST_F(GeometricWipesTest, PairedStrips) {
  Draw(31, dst.get(), src.get(), old.get(), 255);  // n = 39
  // Strip 20 (columns 400 to 419) has 19 of its 20 pixels from both sides.
  const auto runs = Runs(dst.get(), 0, 1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], std::make_pair(0, 418));
  EXPECT_EQ(runs[1], std::make_pair(420, 799));
  Draw(31, dst.get(), src.get(), old.get(), 256);
  EXPECT_EQ(TagOf(At(dst.get(), 419, 0)), 1u);
  auto d = CellPicture(4);
  Draw(30, d.get(), src.get(), old.get(), 64);  // n = 15: strips 0..14 partly
  EXPECT_EQ(TagOf(At(d.get(), 414, 0)), 1u);
  EXPECT_EQ(TagOf(At(d.get(), 415, 0)), 4u);
  EXPECT_EQ(TagOf(At(d.get(), 380, 0)), 1u);  // strip 1 leftward: 380..393
  EXPECT_EQ(TagOf(At(d.get(), 394, 0)), 4u);
}

}  // namespace
