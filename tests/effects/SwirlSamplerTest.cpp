#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/effects/EffectTables.h"
#include "engine/effects/PixelKernels.h"
#include "engine/effects/SwirlSampler.h"

// The vector swirl sampler gives the plain one's samples and flags, for strengths and
// offsets whose products wrap, for pictures smaller than the area and odd segment ends,
// alone and paired with the mirror row below the centre.
namespace {

TEST(SwirlSamplerTest, VectorFormMatchesThePlainForm) {
  if (!PixelKernels::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
  const EffectTables* t = GetEffectTables();
  ASSERT_NE(t, nullptr);
  std::mt19937 rng(11);
  struct Picture { int32_t w, h; };
  for (const Picture pic : {Picture{800, 600}, Picture{37, 601}, Picture{1, 1}, Picture{900, 20}}) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pic.w) * pic.h);
    for (uint32_t& p : pixels) p = rng();
    constexpr int32_t kWidth = 803;
    std::vector<int32_t> dxs(kWidth), xs(kWidth);
    // A centre in the middle, and one so far left that the right columns pass the table.
    for (const int32_t cx : {401, 100})
    for (int32_t strength : {0, 2, 256, 508, 510, -2, 1 << 20, INT_MIN}) {
      for (int32_t c = 0; c < kWidth; ++c) {
        dxs[c] = std::min(std::abs(c - cx), 599);
        // Plain offsets, zoomed ones, and ones large enough to wrap the products.
        xs[c] = strength == 256 ? (c - cx) * 256 / 3 : strength == 1 << 20 ? (c - cx) << 16 : c - cx;
      }
      for (int32_t r : {0, 150, 299, 449}) {
        const int32_t Y = strength == 256 ? (r - 300) * 256 / 3 : r - 300;
        const SwirlRow row{t->distance[r], dxs.data(), xs.data(), Y, t->distance[300][cx], strength,
                           cx, 300, t->cosine, pixels.data(), pic.w, pic.h};
        for (const auto& [c0, c1] : {std::pair{0, kWidth}, std::pair{5, 12}, std::pair{400, 401}}) {
          std::vector<uint32_t> sa(kWidth, 7), sb(kWidth, 7);
          std::vector<uint8_t> va(kWidth, 9), vb(kWidth, 9);
          SwirlSampler::SamplesPlain(row, c0, c1, sa.data(), va.data());
          SwirlSampler::SamplesAvx2(row, c0, c1, sb.data(), vb.data());
          ASSERT_EQ(sa, sb) << pic.w << "x" << pic.h << " strength " << strength << " row " << r;
          ASSERT_EQ(va, vb) << pic.w << "x" << pic.h << " strength " << strength << " row " << r;
          // The mirror row below the centre, turned along with this one.
          const int32_t mirrorY = strength == 256 ? (300 - r) * 256 / 3 : 300 - r;
          SwirlRow below = row;
          below.Y = mirrorY;
          std::vector<uint32_t> sc(kWidth, 7), ms(kWidth, 5), mp(kWidth, 5), mv(kWidth, 5);
          std::vector<uint8_t> vc(kWidth, 9), mvs(kWidth, 4), mpv(kWidth, 4), mvv(kWidth, 4);
          SwirlSampler::SamplesPlain(below, c0, c1, ms.data(), mvs.data());
          SwirlSampler::PairPlain(row, mirrorY, c0, c1, sc.data(), vc.data(), mp.data(), mpv.data());
          ASSERT_EQ(sa, sc);
          ASSERT_EQ(va, vc);
          ASSERT_EQ(ms, mp);
          ASSERT_EQ(mvs, mpv);
          SwirlSampler::PairAvx2(row, mirrorY, c0, c1, sb.data(), vb.data(), mv.data(), mvv.data());
          ASSERT_EQ(sa, sb) << "paired, row " << r;
          ASSERT_EQ(va, vb) << "paired, row " << r;
          ASSERT_EQ(ms, mv) << "mirror of row " << r;
          ASSERT_EQ(mvs, mvv) << "mirror of row " << r;
        }
      }
    }
  }
}

}  // namespace
