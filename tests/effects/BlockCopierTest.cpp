/*
 * Checks keyed block copying at two levels by comparing pixels for exact equality. The first test
 * sends the same random blocks through BlockCopier and through DeferredBlits::CopyNow on two equal
 * pictures; the second runs the plain and SSE2 block kernels against a result worked out by hand.
 * Fixed seeds choose the inputs.
 */
#include "tests/effects/EffectFixture.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/effects/BlockCopier.h"
#include "engine/effects/DeferredBlits.h"
#include "engine/effects/PixelKernels.h"

using namespace effecttest;

namespace {

// Blocks copied one after the other must leave what the keyed copies leave in the same
// order: inside, cut by the edges, outside, overlapping earlier blocks, other widths and
// heights, key pixels, and a source picture smaller or larger than dst.
TEST(BlockCopierTest, MatchesTheKeyedCopiesInOrder) {
  std::mt19937 rng(31);
  for (const auto& [sw, sh] : {std::pair{64, 48}, std::pair{40, 30}, std::pair{80, 60}}) {
    auto src = Picture(sw, sh);
    for (int32_t r = 0; r < sh; ++r)
      for (int32_t c = 0; c < sw; ++c) Set(src.get(), c, r, rng() % 5 == 0 ? kColorKeyGreen : rng());
    for (int round = 0; round < 40; ++round) {
      auto a = Picture(64, 48, 0x123456), b = Picture(64, 48, 0x123456);
      BlockCopier copier(a.get(), src.get());
      for (int i = 0; i < 300; ++i) {
        // l runs from -4 to 83 and t from -4 to 63 on a 64 x 48 picture, so some blocks hang over
        // an edge and others miss it entirely.
        const int32_t l = static_cast<int32_t>(rng() % 88) - 4, t = static_cast<int32_t>(rng() % 68) - 4;
        // Seven blocks in eight are 4 wide; the rest take a width from 1 to 6.
        const int32_t r = l + (rng() % 8 == 0 ? 1 + static_cast<int32_t>(rng() % 6) : 4);
        const int32_t bt = t + 1 + static_cast<int32_t>(rng() % (rng() % 8 == 0 ? 6 : 2));
        const int32_t ax = static_cast<int32_t>(rng() % 80) - 8, ay = static_cast<int32_t>(rng() % 60) - 6;
        copier.Copy(l, t, r, bt, ax, ay);
        DeferredBlits::CopyNow(b.get(), src.get(), l, t, r, bt, ax, ay);
      }
      ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << sw << " " << round;
    }
  }
}

TEST(BlockCopierTest, BlockKernelMatchesThePlainForm) {
  std::mt19937 rng(32);
  const uint32_t key = 0x0000FF00;
  std::vector<uint32_t> from(16);
  // A step of 3 over rows of 4 moves the key pixels about: columns 0 and 3 in the first row, 2 in
  // the second, 1 in the third.
  for (size_t i = 0; i < from.size(); ++i) from[i] = i % 3 == 0 ? key : rng();
  const uint32_t* fromRows[4] = {&from[0], &from[4], &from[8], &from[12]};
  for (int rows = 1; rows <= 4; ++rows) {
    // The filler shows stray writes: with rows = 2, pixels 8 to 15 must still hold it, as must
    // each key pixel above them.
    std::vector<uint32_t> a(16, 0x55555555), b(16, 0x55555555), expected(16, 0x55555555);
    for (int i = 0; i < 4 * rows; ++i)
      if (from[i] != key) expected[i] = from[i];
    uint32_t* toA[4] = {&a[0], &a[4], &a[8], &a[12]};
    uint32_t* toB[4] = {&b[0], &b[4], &b[8], &b[12]};
    PixelKernels::KeyedBlock4Plain(toA, fromRows, rows, key);
    PixelKernels::KeyedBlock4Sse2(toB, fromRows, rows, key);
    EXPECT_EQ(a, expected) << rows;
    EXPECT_EQ(b, expected) << rows;
  }
}

}  // namespace
