/*
 * Checks how a blit's position, source rectangle, stretch size and clip become the pair of
 * rectangles that is drawn. Some tests call PrepareBlt alone and look at its verdict and at the
 * result it leaves in Work(). Others draw with Blt and read the picture back: source pixels carry
 * their own coordinates, so a destination pixel tells which source pixel it came from. Rectangles
 * are half-open throughout, right and bottom excluded.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/image/SurfaceGeneric.h"
#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::MakeFilled;

// Each source pixel tells its own column and row.
uint32_t Tag(int32_t x, int32_t y) { return uint32_t(y) << 12 | uint32_t(x) | 0x00800000u; }
// Twelve bits hold the column, so test pictures can be up to 4096 wide before columns run into the
// row bits.
int32_t ColumnOf(uint32_t p) { return int32_t(p & 0xFFF); }
// The row has the eleven bits 12 to 22. Bit 23 is the marker Tag sets, which keeps a tag from
// equalling an untouched 0 or the green key, and has to be masked off here.
int32_t RowOf(uint32_t p) { return int32_t((p >> 12) & 0x7FF); }

// Reads columns from up to but not including to. The range must lie inside the picture, since
// PixelAt gives null outside it.
std::vector<int32_t> Columns(const Surface& dst, int32_t y, int32_t from, int32_t to) {
  std::vector<int32_t> cols;
  for (int32_t x = from; x < to; ++x) cols.push_back(ColumnOf(*dst.PixelAt(x, y)));
  return cols;
}

TEST(PrepareBlt, StraightClipOnEachSide) {
  auto src = MakeFilled(100, 50, Tag);
  struct Case {
    const char* name;
    int32_t x, y;
    Rect clip;
    Rect dst, srcRect;
  };
  // Without a stretch, what is cut from one side of the destination is cut from the same side of
  // the source. At x = -10 the destination starts at 0 and is 90 wide, and the source starts at
  // column 10.
  const Case cases[] = {
      {"inside", 5, 6, {0, 0, 200, 100}, {5, 6, 105, 56}, {0, 0, 100, 50}},
      {"left", -10, 0, {0, 0, 200, 100}, {0, 0, 90, 50}, {10, 0, 100, 50}},
      {"top", 0, -7, {0, 0, 200, 100}, {0, 0, 100, 43}, {0, 7, 100, 50}},
      {"right", 150, 0, {0, 0, 200, 100}, {150, 0, 200, 50}, {0, 0, 50, 50}},
      {"bottom", 0, 80, {0, 0, 200, 100}, {0, 80, 100, 100}, {0, 0, 100, 20}},
      {"clip rectangle", 0, 0, {20, 10, 30, 15}, {20, 10, 30, 15}, {20, 10, 30, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceGeneric dst;
    dst.Create(200, 100);
    ImageHandle* s = src.get();
    // PrepareBlt writes to the clip it is given, so it gets a copy of the constant case.
    Rect clip = c.clip;
    ASSERT_EQ(dst.PrepareBlt(s, c.x, c.y, nullptr, nullptr, &clip), kBltDraw);
    EXPECT_EQ(dst.Work().straight, 1u);
    const Rect& d = dst.Work().dst;
    const Rect& r = dst.Work().src;
    EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}),
              (std::array{c.dst.left, c.dst.top, c.dst.right, c.dst.bottom}));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array{c.srcRect.left, c.srcRect.top, c.srcRect.right, c.srcRect.bottom}));
  }
}

TEST(PrepareBlt, StraightBlitAtMinusTenDrawsColumnsTenOn) {
  auto src = MakeFilled(100, 1, Tag);
  SurfaceGeneric dst;
  dst.Create(120, 1);
  dst.Fill(0x0000FFFF, nullptr);
  dst.Blt(src.get(), -10, 0, nullptr, nullptr, nullptr);
  std::vector<int32_t> expected;
  for (int32_t c = 10; c < 100; ++c) expected.push_back(c);
  EXPECT_EQ(Columns(dst, 0, 0, 90), expected);
  // Source columns 10 to 99 fill destination columns 0 to 89; column 90 must keep the fill colour.
  EXPECT_EQ(*dst.PixelAt(90, 0), 0x0000FFFFu);
}

TEST(PrepareBlt, GivenClipIsNarrowedInPlace) {
  auto src = MakeFilled(4, 4, Tag);
  SurfaceGeneric dst;
  dst.Create(10, 8);
  // The clip is both input and output: the caller's rectangle comes back cut to the 10 by 8
  // picture. Code that reuses a clip for another destination has to set it again.
  Rect clip{-5, -5, 50, 50};
  dst.PrepareBlt(src.get(), 0, 0, nullptr, nullptr, &clip);
  EXPECT_EQ((std::array{clip.left, clip.top, clip.right, clip.bottom}), (std::array{0, 0, 10, 8}));
}

TEST(PrepareBlt, SourceRectangleOutsideTheSourceIsRefused) {
  auto src = MakeFilled(10, 10, Tag);
  SurfaceGeneric dst;
  dst.Create(20, 20);
  const Size twice{20, 20};
  // A source rectangle that crosses an edge by a single pixel is refused whole, not cut to fit as
  // destinations are. This holds with and without a stretch.
  for (Rect r : {Rect{0, 0, 11, 10}, Rect{-1, 0, 10, 10}, Rect{0, 0, 10, 11}, Rect{0, -1, 5, 5}}) {
    EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, &r, nullptr, nullptr), kBltOutside);
    EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, &r, &twice, nullptr), kBltOutside);
    dst.Blt(src.get(), 0, 0, &r, nullptr, nullptr);
    dst.BltKeyed(src.get(), 0, 0, &r, &twice, nullptr);
  }
  // The draws in the loop must have honoured the refusal and left the picture black.
  EXPECT_EQ(*dst.PixelAt(0, 0), 0u);
  EXPECT_EQ(*dst.PixelAt(19, 19), 0u);
}

TEST(PrepareBlt, NothingToDraw) {
  auto src = MakeFilled(10, 10, Tag);
  ImageHandle empty;
  SurfaceGeneric dst;
  dst.Create(20, 20);
  // Left equals right, so the rectangle has no width. It lies inside the source, hence the verdict
  // is nothing, not outside.
  const Rect none{3, 3, 3, 8};
  const Size zeroWide{0, 5}, zeroHigh{5, 0}, negative{-4, 4};
  Rect emptyClip{5, 5, 5, 9};
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, &none, nullptr, nullptr), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, nullptr, &zeroWide, nullptr), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, nullptr, &zeroHigh, nullptr), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, nullptr, &negative, nullptr), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, nullptr, nullptr, &emptyClip), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(src.get(), 25, 0, nullptr, nullptr, nullptr), kBltNothing);
  // Ten rows placed at -10 end exactly at row 0, which is already excluded.
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, -10, nullptr, nullptr, nullptr), kBltNothing);
  EXPECT_EQ(dst.PrepareBlt(&empty, 0, 0, nullptr, nullptr, nullptr), kBltNothing);
  // A null source is a permitted argument here and counts as nothing to draw.
  EXPECT_EQ(dst.PrepareBlt(nullptr, 0, 0, nullptr, nullptr, nullptr), kBltNothing);
  SurfaceGeneric emptyDst;
  EXPECT_EQ(emptyDst.PrepareBlt(src.get(), 0, 0, nullptr, nullptr, nullptr), kBltNothing);
}

// Coordinates and sizes at the ends of their range never wrap into a drawing.
TEST(PrepareBlt, ExtremeCoordinatesDrawNothing) {
  auto src = MakeFilled(10, 10, Tag);
  SurfaceGeneric dst;
  dst.Create(20, 20);
  const Size huge{INT32_MAX, INT32_MAX};
  const Size tiny{1, 1};
  // Its width, INT32_MAX - INT32_MIN, doesn't fit in 32 bits.
  const Rect wide{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  for (int32_t x : {INT32_MIN, INT32_MIN + 5, -1000000000, INT32_MAX - 5, INT32_MAX}) {
    SCOPED_TRACE(x);
    // Either refusal will do for these positions, so the test only rules out a drawing.
    EXPECT_NE(dst.PrepareBlt(src.get(), x, x, nullptr, nullptr, nullptr), kBltDraw);
    EXPECT_NE(dst.PrepareBlt(src.get(), x, x, &wide, &tiny, nullptr), kBltDraw);
    dst.BltKeyed(src.get(), x, 0, &wide, nullptr, nullptr);
    dst.BltAlpha(src.get(), x, x, &wide, &huge, nullptr);
    // Some of these do reach the picture: from INT32_MIN + 5 the huge width ends at column 4.
    // Their pixels aren't checked; the full-size draws below overwrite them.
    dst.Blt(src.get(), x, 3, nullptr, &huge, nullptr);
  }
  EXPECT_EQ(dst.PrepareBlt(src.get(), 0, 0, &wide, nullptr, nullptr), kBltOutside);
  // A huge stretch from the left edge draws the source's first pixels, stays in bounds.
  dst.Blt(src.get(), 0, 0, nullptr, &huge, nullptr);
  // One source column now spans over 200 million destination columns, so the whole picture shows
  // pixel (0, 0).
  EXPECT_EQ(*dst.PixelAt(19, 19), Tag(0, 0));
  // Clipped far into a huge stretch: the error terms pass 32 bits and still land on the
  // source's last column and row.
  const Size giant{1000000000, 1000000000};
  dst.Blt(src.get(), -999999980, -999999980, nullptr, &giant, nullptr);
  // Each source column covers 100,000,000 columns of the stretch. Destination column 0 is number
  // 999,999,980 of it, which falls in source column 9, and the stretch ends exactly at the right
  // edge.
  EXPECT_EQ(*dst.PixelAt(19, 19), Tag(9, 9));
  EXPECT_EQ(*dst.PixelAt(0, 0), Tag(9, 9));
}

// The source is one row of width from, stretched to width to and drawn at column x. The expected
// list starts at destination column 0.
struct StretchCase {
  const char* name;
  int32_t from, to, x;
  std::vector<int32_t> expected;  // source column of each destination column drawn
};

// Expands pairs of column and count: {{0, 3}} becomes 0, 0, 0.
std::vector<int32_t> Repeat(std::initializer_list<std::pair<int32_t, int>> runs) {
  std::vector<int32_t> v;
  for (auto [col, times] : runs) v.insert(v.end(), size_t(times), col);
  return v;
}

TEST(PrepareBlt, StretchedColumnSequences) {
  // Enlarging moves to the next source column only after the exact position has passed it.
  // Destination column 2 sits at exactly 1.0 and still shows column 0, so the first column appears
  // three times and the last once: 3 + 98 * 2 + 1 = 200.
  std::vector<int32_t> upTwice = Repeat({{0, 3}});
  for (int32_t c = 1; c <= 98; ++c) upTwice.insert(upTwice.end(), 2, c);
  upTwice.push_back(99);
  std::vector<int32_t> downHalf;
  for (int32_t c = 0; c < 200; c += 2) downHalf.push_back(c);
  // Ten destination columns are cut, which is twenty source columns, so the sequence begins at 20.
  std::vector<int32_t> downClipped(downHalf.begin() + 10, downHalf.end());
  const StretchCase cases[] = {
      {"100 to 200", 100, 200, 0, upTwice},
      {"200 to 100", 200, 100, 0, downHalf},
      {"3 to 4", 3, 4, 0, {0, 0, 1, 2}},
      {"200 to 100, 10 clipped on the left", 200, 100, -10, downClipped},
      {"100 to 200, 1 clipped on the left", 100, 200, -1,
       std::vector<int32_t>(upTwice.begin() + 1, upTwice.end())},
      // Where the clipped part ends on a whole source step the first column drawn is
      // the next source column; the rest follows the unclipped sequence.
      {"100 to 200, 4 clipped on the left", 100, 200, -4,
       [&] {
         std::vector<int32_t> v(upTwice.begin() + 4, upTwice.end());
         // Four cut columns are 4 * 100 / 200 = 2 whole source steps, so drawing begins at column
         // 2 where the unclipped sequence has 1. One cut column is only half a step and causes no
         // such shift.
         v[0] = 2;
         return v;
       }()},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto src = MakeFilled(c.from, 1, Tag);
    SurfaceGeneric dst;
    dst.Create(c.to, 1);
    const Size stretch{c.to, 1};
    ASSERT_EQ(dst.PrepareBlt(src.get(), c.x, 0, nullptr, &stretch, nullptr), kBltDraw);
    EXPECT_EQ(dst.Work().straight, 0u);
    dst.Blt(src.get(), c.x, 0, nullptr, &stretch, nullptr);
    // The clipped cases draw fewer columns than the destination has, so the length of the list
    // limits the comparison.
    EXPECT_EQ(Columns(dst, 0, 0, int32_t(c.expected.size())), c.expected);
  }
}

TEST(PrepareBlt, StretchedRowsStepLikeColumns) {
  auto src = MakeFilled(1, 3, Tag);
  SurfaceGeneric dst;
  dst.Create(2, 4);
  const Size stretch{2, 4};
  dst.Blt(src.get(), 0, 0, nullptr, &stretch, nullptr);
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < 4; ++y) rows.push_back(RowOf(*dst.PixelAt(1, y)));
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 0, 1, 2}));
  // From the top clipped by one row on, as for columns.
  dst.Fill(0, nullptr);
  // One cut row is 3/4 of a source step, not a whole one, so the remaining rows keep the mapping
  // they had without the clip.
  Rect clip{0, 1, 2, 4};
  dst.Blt(src.get(), 0, 0, nullptr, &stretch, &clip);
  EXPECT_EQ(*dst.PixelAt(0, 0), 0u);
  EXPECT_EQ(RowOf(*dst.PixelAt(0, 1)), 0);
  EXPECT_EQ(RowOf(*dst.PixelAt(0, 3)), 2);
}

TEST(PrepareBlt, StretchEqualToTheSourceIsStraight) {
  auto src = MakeFilled(7, 5, Tag);
  SurfaceGeneric dst;
  dst.Create(10, 10);
  const Size same{7, 5};
  ASSERT_EQ(dst.PrepareBlt(src.get(), 1, 1, nullptr, &same, nullptr), kBltDraw);
  // The sizes decide, not the presence of a stretch argument: 7 by 5 onto 7 by 5 is treated as an
  // unscaled copy.
  EXPECT_EQ(dst.Work().straight, 1u);
}

}  // namespace
