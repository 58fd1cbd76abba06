/*
 * Checks the step from an effect number to its drawing function: which numbers draw at all, what
 * the 80 table slots hold, and that two slots sharing one function give the same picture. The
 * fixture clears the mask before each test, so a test that needs one installs it.
 */
#include "tests/effects/EffectFixture.h"

#include "engine/effects/Effects.h"

using namespace effecttest;

class DrawEffectTest : public EffectTest {};

TEST_F(DrawEffectTest, IndicesFromEightyUpDrawNothing) {
  auto dst = Picture(800, 600, 0x112233);
  auto src = CellPicture(1), old = CellPicture(2);
  // 80 is the first index past the table. 0x80000000 and above turn negative as int32_t, so a
  // signed upper-bound check would let them through.
  for (uint32_t index : {80u, 81u, 255u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(DrawEffect(index, dst.get(), src.get(), old.get(), 0, 0, 0, 0, 800, 600, 256, 0), 0);
    for (uint32_t v : PixelsOf(dst.get())) ASSERT_EQ(v, 0x112233u) << index;
  }
}

TEST_F(DrawEffectTest, TableEntries) {
  for (int i = 40; i <= 59; ++i) EXPECT_EQ(DrawEffectTable[i], &EffectRuleWipe) << i;
  EXPECT_EQ(DrawEffectTable[69], &EffectRuleWipe);
  EXPECT_EQ(DrawEffectTable[70], &EffectRuleWipe);
  struct { int index; EffectFunction f; } named[] = {
      {0, EffectEllipseOpen}, {4, EffectInterlacedFade}, {16, EffectSwirl}, {32, EffectRuleBlend},
      {36, EffectRipple},     {39, EffectRectFade},      {60, EffectRaggedRight},
      {68, EffectCrossFade},  {73, EffectGreyBlend},     {79, EffectFlashBandsV}};
  for (auto n : named) EXPECT_EQ(DrawEffectTable[n.index], n.f) << n.index;
  for (int i = 0; i < 80; ++i) EXPECT_NE(DrawEffectTable[i], nullptr) << i;
}

TEST_F(DrawEffectTest, FortyAndFiftyNineDifferOnlyByTheMask) {
  auto mask = Picture(800, 600, 0x000000C0);
  RuleImage = std::move(mask);
  auto src = CellPicture(1), old = CellPicture(2);
  auto a = Picture(800, 600), b = Picture(800, 600);
  Draw(40, a.get(), src.get(), old.get(), 100);
  Draw(59, b.get(), src.get(), old.get(), 100);
  EXPECT_EQ(PixelsOf(a.get()), PixelsOf(b.get()));
}
