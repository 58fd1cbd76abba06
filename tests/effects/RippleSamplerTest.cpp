#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/effects/PixelKernels.h"
#include "engine/effects/RippleQuadrant.h"
#include "engine/effects/RippleSampler.h"

// The vector ripple sampler gives the plain one's pixels and shades: shifts of any byte
// value (twice a large shift wraps), rows above, on and below the centre, segments that
// start anywhere and cross the centre column, and clamps inside smaller pictures.
namespace {

TEST(RippleSamplerTest, VectorFormMatchesThePlainForm) {
  if (!PixelKernels::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
  std::mt19937 rng(5);
  std::vector<int8_t> quadrant(2 * 401 + 2);
  std::vector<uint32_t> pixels(800 * 600);
  for (uint32_t& p : pixels) p = rng();
  for (int trial = 0; trial < 3; ++trial) {
    for (int8_t& e : quadrant) e = static_cast<int8_t>(trial == 0 ? rng() % 17 - 8 : rng());
    for (int32_t r : {0, 5, 299, 300, 301, 599}) {
      for (const auto& [maxX, maxY] : {std::pair{792, 592}, std::pair{99, 40}}) {
        const RippleRow row{quadrant.data(), r, r - 300, maxX, maxY, pixels.data(), 800};
        for (const auto& [c0, c1] : {std::pair{0, 800}, std::pair{3, 797}, std::pair{396, 409}}) {
          std::vector<uint32_t> ma(800, 1), mb(800, 1);
          std::vector<int8_t> sa(800, 3), sb(800, 3);
          RippleSampler::SamplesPlain(row, c0, c1, ma.data(), sa.data());
          RippleSampler::SamplesAvx2(row, c0, c1, mb.data(), sb.data());
          ASSERT_EQ(ma, mb) << "trial " << trial << " row " << r << " from " << c0;
          ASSERT_EQ(sa, sb) << "trial " << trial << " row " << r << " from " << c0;
        }
      }
    }
  }
}

// The vector quadrant gives the plain one's pairs for every wave height from -8 to 8 at
// each distance, and the plain one divides as the formula does, toward zero.
TEST(RippleSamplerTest, VectorQuadrantMatchesThePlainOne) {
  std::mt19937 rng(7);
  const uint16_t* distances = RippleQuadrant::Distances();
  for (int trial = 0; trial < 4; ++trial) {
    int32_t amp[514] = {};
    for (int32_t dist = 1; dist < 514; ++dist)
      amp[dist] = trial == 0 ? -8 : trial == 1 ? 8 : static_cast<int32_t>(rng() % 17) - 8;
    std::vector<int8_t> plain(RippleQuadrant::kBytes, 1), vector(RippleQuadrant::kBytes, 2);
    RippleQuadrant::BuildPlain(amp, plain.data());
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{7, 0}, std::pair{400, 300}, std::pair{123, 45}}) {
      const int32_t dist = distances[dy * 401 + dx];
      ASSERT_EQ(dist, static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) + 1.0));
      EXPECT_EQ(plain[2 * (dy * 401 + dx)], dx * amp[dist] / dist);
      EXPECT_EQ(plain[2 * (dy * 401 + dx) + 1], dy * amp[dist] / dist);
    }
    if (!PixelKernels::HasAvx2()) continue;
    RippleQuadrant::BuildAvx2(amp, vector.data());
    ASSERT_EQ(plain, vector) << "trial " << trial;
  }
}

}  // namespace
