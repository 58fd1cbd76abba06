// The range model against a plain table of counts: archives already written depend on
// every Low, Find and halving staying exactly as the plain sums give them.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/files/RangeModel.h"

namespace {

struct PlainModel {
  std::vector<uint32_t> frequency = std::vector<uint32_t>(kRangeSymbols, 1);
  uint32_t Total() const {
    uint32_t t = 0;
    for (uint32_t f : frequency) t += f;
    return t;
  }
  uint32_t Low(int s) const {
    uint32_t t = 0;
    for (int i = 0; i < s; ++i) t += frequency[i];
    return t;
  }
  void Update(int s) {
    ++frequency[s];
    if (Total() >= 0x10000u)
      for (uint32_t& f : frequency) f = (f | 2) / 2;
  }
};

void ExpectSame(const RangeModel& model, const PlainModel& plain) {
  ASSERT_EQ(model.Total(), plain.Total());
  for (int s = 0; s < kRangeSymbols; ++s) {
    ASSERT_EQ(model.Frequency(s), plain.frequency[s]) << s;
    ASSERT_EQ(model.Low(s), plain.Low(s)) << s;
  }
  // Every value finds the symbol whose span holds it; the total and above find none.
  uint32_t low = 0;
  for (int s = 0; s < kRangeSymbols; ++s) {
    const uint32_t first = plain.Low(s), last = first + plain.frequency[s] - 1;
    for (uint32_t v : {first, last}) {
      uint32_t found = 0;
      ASSERT_EQ(model.Find(v, &found), s) << v;
      ASSERT_EQ(found, first) << v;
    }
  }
  EXPECT_EQ(model.Find(plain.Total(), &low), -1);
  EXPECT_EQ(model.Find(0xFFFFFFFFu, &low), -1);
}

TEST(RangeModel, MatchesPlainCountsThroughUpdatesAndHalvings) {
  // Skewed bytes, group edges, the first and last byte and the end symbol, long enough
  // to halve the counts several times.
  std::mt19937 rng(5);
  RangeModel model;
  PlainModel plain;
  ExpectSame(model, plain);
  const int edges[] = {0, 15, 16, 31, 240, 255, kRangeEndSymbol};
  for (int k = 0; k < 200000; ++k) {
    const uint32_t pick = rng() % 10;
    const int s = pick < 5 ? edges[rng() % 7] : pick < 8 ? static_cast<int>(rng() % 8) : static_cast<int>(rng() % 257);
    model.Update(s);
    plain.Update(s);
    if (k % 9973 == 0 || plain.Total() < 300) ExpectSame(model, plain);
  }
  ExpectSame(model, plain);
}

}  // namespace
