#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/effects/PixelKernels.h"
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

}  // namespace
