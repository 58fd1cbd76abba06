// The epilogue's falling petals on their own: where they start, how they step and come
// back, and how each strength draws them. Each cell of a test sheet has a colour telling
// its set, column and row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/image/ImageHandle.h"
#include "second/PetalField.h"

namespace {

using P = PetalField;

uint32_t CellColour(int set, int column, int row) {
  return 0x400000u * uint32_t(set + 1) + 0x1000u * uint32_t(column) + 0x10u * uint32_t(row) + 0x08u;
}
constexpr uint8_t kOpacity = 0x80;
constexpr uint32_t kWhite = 0xFFFFFF;

// A sheet of 8 x 8 cells, half opaque, with the cell's bottom-right pixel the key colour.
std::unique_ptr<ImageHandle> Sheet(int set) {
  const int32_t size = P::kCellSizes[set];
  auto sheet = std::make_unique<ImageHandle>();
  Surface& s = *sheet->GetSurface();
  s.Create(8 * size, 8 * size);
  for (int y = 0; y < 8 * size; ++y)
    for (int x = 0; x < 8 * size; ++x)
      *s.PixelAt(x, y) = (x % size == size - 1 && y % size == size - 1)
                             ? kColorKeyGreen
                             : uint32_t{kOpacity} << 24 | CellColour(set, x / size, y / size);
  return sheet;
}

struct Fixture {
  std::unique_ptr<ImageHandle> sheets[kPetalSets] = {Sheet(0), Sheet(1), Sheet(2)};
  std::unique_ptr<ImageHandle> target = std::make_unique<ImageHandle>();
  PetalField field;

  Fixture() {
    target->GetSurface()->Create(800, 600);
    Clear();
    field.Scatter();
    // Every petal off the screen but the one a test places.
    for (P::Set& s : field.Sets) s.X.fill(-100);
  }
  PetalSheets Sheets() const { return {sheets[0].get(), sheets[1].get(), sheets[2].get()}; }
  void Clear() { target->GetSurface()->Fill(kWhite, nullptr); }
  uint32_t At(int x, int y) const { return *target->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
  void Place(int set, int x, int y, int variant) {
    field.Sets[size_t(set)].X[0] = x;
    field.Sets[size_t(set)].Y[0] = y;
    field.Sets[size_t(set)].Column[0] = variant * P::kCellSizes[set];
  }
  bool Untouched() const {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (At(x, y) != kWhite) return false;
    return true;
  }
};

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }
uint32_t Mix(uint32_t src, uint32_t dst, uint32_t sf, uint32_t df) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16})
    out |= std::min(255u, ((Channel(src, shift) * sf) >> 8) + ((Channel(dst, shift) * df) >> 8)) << shift;
  return out;
}

TEST(PetalField, ScatterSpreadsEveryPetalOverTheScreenWithItsOwnStepAndVariant) {
  PetalField field;
  field.Scatter();
  for (int set = 0; set < kPetalSets; ++set) {
    const P::Set& s = field.Sets[size_t(set)];
    std::set<int32_t> columns;
    int32_t left = 800, right = 0, top = 600, bottom = 0;
    for (int i = 0; i < P::kCounts[set]; ++i) {
      EXPECT_TRUE(s.X[size_t(i)] >= 0 && s.X[size_t(i)] < 800) << set << " " << i;
      EXPECT_TRUE(s.Y[size_t(i)] >= 0 && s.Y[size_t(i)] < 600);
      EXPECT_TRUE(s.Dx[size_t(i)] >= 2 && s.Dx[size_t(i)] <= 4);
      EXPECT_TRUE(s.Dy[size_t(i)] >= 2 && s.Dy[size_t(i)] <= 4);
      EXPECT_EQ(s.Column[size_t(i)] % P::kCellSizes[set], 0);
      columns.insert(s.Column[size_t(i)]);
      left = std::min(left, s.X[size_t(i)]), right = std::max(right, s.X[size_t(i)]);
      top = std::min(top, s.Y[size_t(i)]), bottom = std::max(bottom, s.Y[size_t(i)]);
    }
    EXPECT_GE(*columns.begin(), 0);
    EXPECT_LT(*columns.rbegin(), 8 * P::kCellSizes[set]);
    // Drawn anew for every value: the petals lie all over, in several variants.
    EXPECT_GE(columns.size(), 5u) << set;
    EXPECT_LT(left, 200);
    EXPECT_GT(right, 600);
    EXPECT_LT(top, 150);
    EXPECT_GT(bottom, 450);
  }
}

TEST(PetalField, APetalPastTheRightOrBottomEdgeComesBackAboveTheScreenInThatStep) {
  struct Case {
    int32_t x, dx, y, dy;
    bool back;
  };
  for (const Case& c : {Case{798, 2, 10, 2, false}, Case{799, 2, 10, 2, true}, Case{10, 2, 596, 4, false},
                        Case{10, 3, 598, 3, true}, Case{797, 4, 597, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << "+" << c.dx << ", " << c.y << "+" << c.dy);
    for (int set = 0; set < kPetalSets; ++set) {
      PetalField field;
      field.Scatter();
      P::Set& s = field.Sets[size_t(set)];
      s.X[3] = c.x, s.Dx[3] = c.dx, s.Y[3] = c.y, s.Dy[3] = c.dy;
      const P::Set before = s;
      ASSERT_TRUE(field.Step(1000));
      if (!c.back) {
        EXPECT_EQ(s.X[3], c.x + c.dx);
        EXPECT_EQ(s.Y[3], c.y + c.dy);
        EXPECT_EQ(s.Dx[3], c.dx);
        continue;
      }
      // Somewhere in the band above the screen and partly left of it, with a new step.
      EXPECT_TRUE(s.X[3] >= -400 && s.X[3] < 400) << s.X[3];
      EXPECT_TRUE(s.Y[3] >= -400 && s.Y[3] < 0) << s.Y[3];
      EXPECT_TRUE(s.Dx[3] >= 2 && s.Dx[3] <= 4 && s.Dy[3] >= 2 && s.Dy[3] <= 4);
      EXPECT_EQ(s.Column[3] % P::kCellSizes[set], 0);
      EXPECT_LT(s.Column[3], 8 * P::kCellSizes[set]);
      // The others of the set moved by their own steps.
      EXPECT_EQ(s.X[4], before.X[4] + before.Dx[4]);
      EXPECT_EQ(s.Y[4], before.Y[4] + before.Dy[4]);
    }
  }
}

TEST(PetalField, AStepComesOnlyAfterMoreThan33Milliseconds) {
  PetalField field;
  field.Scatter();
  field.StepClock = 5000;
  field.Frame = 6;
  const auto before = field.Sets;
  // 33 ms later nothing moves, not even the animation.
  EXPECT_FALSE(field.Step(5033));
  EXPECT_EQ(field.Frame, 6);
  EXPECT_EQ(field.StepClock, 5000u);
  EXPECT_EQ(field.Sets[0].X, before[0].X);
  EXPECT_TRUE(field.Step(5034));
  EXPECT_EQ(field.Frame, 7);
  EXPECT_EQ(field.StepClock, 5034u);
  EXPECT_EQ(field.Sets[2].Y[0], before[2].Y[0] + before[2].Dy[0]);
  // The clock counts from the last step; the frame turns from 7 to 0.
  EXPECT_FALSE(field.Step(5067));
  EXPECT_TRUE(field.Step(5068));
  EXPECT_EQ(field.Frame, 0);
}

TEST(PetalField, StrengthZeroDrawsNothingAndFullStrengthIsAKeyedCopy) {
  Fixture f;
  f.field.Frame = 3;
  f.Place(kMediumPetals, 100, 100, 5);
  const int32_t last = P::kCellSizes[kMediumPetals] - 1;

  f.field.Draw(*f.target, f.Sheets(), PetalBlit::Tinted, 0);
  EXPECT_TRUE(f.Untouched());

  // Full strength copies the cell of the petal's variant and of the animation row as it
  // is, opacity or not; the key colour stays out.
  f.field.Draw(*f.target, f.Sheets(), PetalBlit::Tinted, 255);
  EXPECT_EQ(f.At(100, 100), CellColour(kMediumPetals, 5, 3));
  EXPECT_EQ(f.At(100 + last - 1, 100 + last), CellColour(kMediumPetals, 5, 3));
  EXPECT_EQ(f.At(100 + last, 100 + last), kWhite);
  EXPECT_EQ(f.At(100 + last + 1, 100), kWhite);

  // In between, the cell is tinted over the screen by the strength and its opacity.
  f.Clear();
  f.field.Draw(*f.target, f.Sheets(), PetalBlit::Tinted, 100);
  const uint32_t a = kOpacity;
  EXPECT_EQ(f.At(100, 100), Mix(CellColour(kMediumPetals, 5, 3), kWhite, (a * 100) >> 8, 255 - ((a * 100) >> 8)));

  // By its own opacity.
  f.Clear();
  f.field.Draw(*f.target, f.Sheets(), PetalBlit::Alpha);
  // (The two blit families weigh the screen one unit apart.)
  const uint32_t alpha = f.At(100, 100), cell = CellColour(kMediumPetals, 5, 3);
  EXPECT_TRUE(alpha == Mix(cell, kWhite, a, 255 - a) || alpha == Mix(cell, kWhite, a, 256 - a)) << std::hex << alpha;
  EXPECT_EQ(f.At(100 + last, 100 + last), kWhite);
}

TEST(PetalField, LargerPetalsLieOverSmallerOnesAndEachSetCanBeDrawnAlone) {
  Fixture f;
  f.Place(kSmallPetals, 200, 200, 1);
  f.Place(kLargePetals, 200, 200, 2);
  f.field.Draw(*f.target, f.Sheets(), PetalBlit::Tinted, 255);
  EXPECT_EQ(f.At(201, 201), CellColour(kLargePetals, 2, 0));

  f.Clear();
  f.field.DrawSet(kSmallPetals, *f.target, f.Sheets()[kSmallPetals], PetalBlit::Tinted, 255);
  EXPECT_EQ(f.At(201, 201), CellColour(kSmallPetals, 1, 0));
  EXPECT_EQ(f.At(210, 210), kWhite) << "only the small set";
}

}  // namespace
