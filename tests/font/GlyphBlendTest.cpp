// The AVX2 glyph blend against the plain one: every coverage level, widths around the
// eight-pixel blocks, rows that end at the picture's edge, clipped and padded coverage.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/font/GlyphBlend.h"

namespace {

TEST(GlyphBlend, Avx2GivesThePlainPixels) {
  const GlyphBlendFn avx2 = Avx2GlyphBlend();
  if (!avx2) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(3);
  for (auto levels : {platform::GlyphLevels::Gray65, platform::GlyphLevels::Gray17}) {
    const int top = levels == platform::GlyphLevels::Gray65 ? 64 : 16;
    for (int width = 1; width <= 41; ++width)
      for (int extraRoom : {0, 3, 8})
        for (bool padded : {true, false}) {
          const int rows = 3, pitch = width + extraRoom + 5;
          const int stride = padded ? (width + 7) / 8 * 8 : width + 3;
          std::vector<uint8_t> coverage(size_t(stride) * rows + 8, 0);
          for (int r = 0; r < rows; ++r)
            for (int i = 0; i < stride; ++i)
              if (i < width || !padded) coverage[size_t(r) * stride + i] = uint8_t(rng() % (top + 1));
          // Every level appears in the first rows of the widest cases.
          for (int i = 0; i < width && i <= top; ++i) coverage[i] = uint8_t(i);
          std::vector<uint32_t> plain(size_t(pitch) * rows);
          for (auto& p : plain) p = rng();
          std::vector<uint32_t> simd = plain;
          const uint32_t colour = rng() & 0x00FFFFFF;
          GlyphSpan span{nullptr, pitch, width + extraRoom, coverage.data(), stride, padded, width, rows};
          span.pixels = plain.data();
          BlendGlyphPlain(span, colour, levels);
          span.pixels = simd.data();
          avx2(span, colour, levels);
          ASSERT_EQ(simd, plain) << "width " << width << " room " << width + extraRoom << " padded " << padded
                                 << " levels " << top + 1;
        }
  }
}

}  // namespace
