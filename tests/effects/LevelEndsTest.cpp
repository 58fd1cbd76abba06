/*
 * Draws effects by index and compares whole pictures of pixels at both ends of a transition. At
 * level 0 the set of indices that change dst must match the listed one exactly; at level 256 the
 * listed effects must leave dst equal to the new picture. Both tests set the rule image before
 * they draw.
 */
#include "tests/effects/EffectFixture.h"

#include <set>

using namespace effecttest;

// Which effects draw at level 0, and which show exactly the new picture at level 256.
namespace {

class LevelEndsTest : public EffectTest {};

TEST_F(LevelEndsTest, LevelZero) {
  std::set<uint32_t> draws = {3, 5, 6, 7, 8, 15, 22, 23, 24, 25, 26, 27, 28, 29, 35, 38, 69, 70, 73};
  for (uint32_t i = 40; i <= 61; ++i) draws.insert(i);
  EffectClock::Set([] { return 99u; });
  auto src = CellPicture(1), old = CellPicture(2);
  RuleImage = CellPicture(3);
  for (uint32_t index = 0; index < kEffectCount; ++index) {
    auto dst = CellPicture(4);
    const auto before = PixelsOf(dst.get());
    Draw(index, dst.get(), src.get(), old.get(), 0);
    // Two truth values are compared, so the test fails both when a listed effect leaves dst alone
    // and when an unlisted one touches it.
    EXPECT_EQ(PixelsOf(dst.get()) != before, draws.count(index) == 1) << "effect " << index;
  }
}

TEST_F(LevelEndsTest, LevelTwoFiftySixShowsTheNewPicture) {
  const uint32_t complete[] = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                               18, 19, 20, 21, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 62, 63, 64,
                               65, 66, 67, 68, 71, 72, 74, 75, 76, 77};
  auto src = CellPicture(1), old = CellPicture(2);
  RuleImage = CellPicture(3);
  const auto expected = PixelsOf(src.get());
  for (uint32_t index : complete) {
    // A fresh dst for each effect, or a correct result from the last one could hide an effect that
    // draws nothing.
    auto dst = CellPicture(4);
    Draw(index, dst.get(), src.get(), old.get(), 256);
    EXPECT_EQ(PixelsOf(dst.get()), expected) << "effect " << index;
  }
  // The rule wipe ends one step short of the new picture; the caller's own copy finishes.
  auto white = Picture(800, 600, 0x00FFFFFF), black = Picture(800, 600), dst = Picture(800, 600);
  Draw(40, dst.get(), white.get(), black.get(), 256);
  EXPECT_EQ(At(dst.get(), 400, 300), 0x00FEFEFEu);
}

}  // namespace
