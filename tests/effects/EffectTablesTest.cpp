/*
 * Pins the generator's sequence and the tables built from it. Building seeds the shared generator
 * with 0 and takes 256 draws for the noise, while later requests return the same tables until
 * release. The order of seeding and building, and the number of draws, therefore matter here.
 */
#include "tests/effects/EffectFixture.h"

using namespace effecttest;

TEST(RandomTest, FollowsTheClassicSequence) {
  Random::Seed(1);
  EXPECT_EQ(Random::Next(), 41);
  EXPECT_EQ(Random::Next(), 18467);
  EXPECT_EQ(Random::Next(), 6334);
  EXPECT_EQ(Random::Next(), 26500);
  Random::Seed(0);
  EXPECT_EQ(Random::Next(), 38);
  EXPECT_EQ(Random::Next(), 7719);
  // The state wraps modulo 2^32 without trouble.
  Random::Seed(0xFFFFFFFFu);
  EXPECT_EQ(Random::State(), 0xFFFFFFFFu);
  const int32_t v = Random::Next();
  // In unsigned arithmetic 0xFFFFFFFF acts as -1, so the new state is 2531011 - 214013 = 2316998.
  EXPECT_EQ(Random::State(), 0xFFFFFFFFu * 214013u + 2531011u);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 0x7FFF);
}

class EffectTablesTest : public EffectTest {};

TEST_F(EffectTablesTest, Values) {
  const EffectTables* t = GetEffectTables();
  ASSERT_NE(t, nullptr);
  // A full turn is 512 steps and 65536 stands for 1.0; entry 64 is 45 degrees, 46340.95 cut to
  // 46340.
  struct { int i; int32_t v; } cosines[] = {{0, 65536}, {128, 0}, {256, -65536}, {384, 0},
                                            {64, 46340}, {511, 65531}};
  for (auto c : cosines) EXPECT_EQ(t->cosine[c.i], c.v) << c.i;
  // Distance from the corner in the same scale: row 3, column 4 gives 5 * 65536 = 327680.
  struct { int r, c; int32_t v; } distances[] = {
      {0, 0, 0}, {3, 4, 327680}, {0, 599, 599 * 65536}, {449, 0, 449 * 65536},
      {1, 1, 92681}, {300, 400, 500 * 65536}, {449, 599, 49060251}};
  for (auto d : distances) EXPECT_EQ(t->distance[d.r][d.c], d.v) << d.r << "," << d.c;
  EXPECT_EQ(t->noise[0], 38);
  EXPECT_EQ(t->noise[1], 7719 & 0xFF);
}

TEST_F(EffectTablesTest, BuildingReseedsTheSequence) {
  Random::Seed(12345);
  Random::Next();
  const EffectTables* t = GetEffectTables();
  ASSERT_NE(t, nullptr);
  const int32_t after = Random::Next();
  // The same as the 257th draw after seeding with 0, and the noise is the first 256.
  Random::Seed(0);
  // Comparing also uses up the first 256 draws, which leaves the generator at the 257th for the
  // check after the loop.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(t->noise[i], Random::Next() & 0xFF) << i;
  EXPECT_EQ(after, Random::Next());
  // Built once: a second call neither rebuilds nor reseeds.
  Random::Seed(7);
  EXPECT_EQ(GetEffectTables(), t);
  EXPECT_EQ(Random::State(), 7u);
}

TEST_F(EffectTablesTest, ReleaseLetsTheNextSessionStartAgain) {
  ASSERT_NE(GetEffectTables(), nullptr);
  ReleaseEffectTables();
  EXPECT_EQ(CurrentEffectTables(), nullptr);
  Random::Seed(99);
  ASSERT_NE(GetEffectTables(), nullptr);
  Random::Seed(0);
  // 256 draws for the noise plus the single one made after the rebuild below.
  for (int i = 0; i < 257; ++i) Random::Next();
  const uint32_t expected = Random::State();
  ReleaseEffectTables();
  GetEffectTables();
  Random::Next();
  EXPECT_EQ(Random::State(), expected);
}
