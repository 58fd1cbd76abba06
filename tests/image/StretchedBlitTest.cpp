#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "engine/image/PixelMath.h"
#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::AllKernelSets;
using image_test::CpuLevelScope;
using image_test::KernelScope;
using image_test::PixelsOf;

// Shapes the random trials seldom reach: frame-like ratios up and down, a 1:1 step across
// with rows repeated, a huge enlargement (long runs of one column, many rows per source
// row), a strong reduction (columns too far apart for one load), and clips into each.
struct Shape {
  const char* name;
  int32_t sw, sh;      // source picture
  int32_t tw, th;      // stretched size
  int32_t dw, dh;      // destination picture
  int32_t x, y;
  std::optional<Rect> clip;
};

const Shape kShapes[] = {
    {"five to four up", 64, 48, 80, 60, 90, 70, 3, 2, std::nullopt},
    {"four to five down", 80, 60, 64, 48, 70, 50, 0, 0, std::nullopt},
    {"one to one across", 50, 20, 50, 47, 52, 50, 1, 1, std::nullopt},
    {"huge enlargement", 5, 3, 203, 41, 210, 45, -2, 1, std::nullopt},
    {"strong reduction", 203, 31, 37, 9, 40, 12, 2, 1, std::nullopt},
    {"clipped into", 64, 48, 80, 60, 70, 55, -7, -5, Rect{3, 2, 61, 50}},
};

uint32_t Apply(int op, bool mmx, uint32_t d, uint32_t s, uint32_t key, uint32_t df, uint32_t sf) {
  switch (op) {
    case 0: return KeyedPixel(d, s, key);
    case 1: return s;
    case 2: return mmx ? BlendPixelMmx(d, s, df, sf) : BlendPixelGeneric(d, s, df, sf);
    case 3: return mmx ? AlphaPixelMmx(d, s) : AlphaPixelGeneric(d, s);
    default: {
      TintTables t;
      BuildTintTables(t, df, sf);
      return BlendPixelGeneric(d, s, t.dstMul[s >> 24], t.srcMul[s >> 24]);
    }
  }
}

void Draw(int op, Surface& d, ImageHandle* src, const Shape& c, uint32_t df, uint32_t sf) {
  const Size to{c.tw, c.th};
  std::optional<Rect> clip = c.clip;
  Rect* cp = clip ? &*clip : nullptr;
  switch (op) {
    case 0: d.BltKeyed(src, c.x, c.y, nullptr, &to, cp); break;
    case 1: d.Blt(src, c.x, c.y, nullptr, &to, cp); break;
    case 2: d.BltBlend(src, c.x, c.y, df, sf, nullptr, &to, cp); break;
    case 3: d.BltAlpha(src, c.x, c.y, nullptr, &to, cp); break;
    default: d.BltTinted(src, c.x, c.y, df, sf, nullptr, &to, cp); break;
  }
}

// Every destination pixel of a stretched blit is the blit's formula applied to the old
// pixel and the one source pixel it maps to, the same source pixel for every blit and
// kernel set. The map is read from a copy of a picture whose pixels are their coordinates.
TEST(StretchedBlit, EachPixelIsTheFormulaOfItsMappedSourcePixel) {
  std::mt19937 rng(4);
  const uint32_t kUnset = 0xFFFFFFFFu;
  for (const Shape& c : kShapes) {
    auto coords = image_test::MakeFilled(c.sw, c.sh, [](int32_t x, int32_t y) { return uint32_t(y) << 16 | uint32_t(x); });
    auto map = image_test::MakeFilled(c.dw, c.dh, [&](int32_t, int32_t) { return kUnset; });
    {
      KernelScope plain(&PlainBlitKernels());
      Draw(1, *map->GetSurface(), coords.get(), c, 0, 0);
    }
    const std::vector<uint32_t> where = PixelsOf(*map->GetSurface());
    // Random pixels with the key and the opacity edges mixed in.
    auto src = image_test::MakeFilled(c.sw, c.sh, [&](int32_t, int32_t) {
      const uint32_t r = rng();
      if (r % 5 == 0) return kColorKeyGreen;
      const uint32_t alphas[] = {0, 255, 128, 1, r >> 24};
      return uint32_t(rng() & 0x00FFFFFF) | alphas[(r >> 3) % 5] << 24;
    });
    auto start = image_test::MakeFilled(c.dw, c.dh, [&](int32_t, int32_t) { return uint32_t(rng()); });
    const std::vector<uint32_t> before = PixelsOf(*start->GetSurface());
    const std::vector<uint32_t> pixels = PixelsOf(*src->GetSurface());
    int drawn = 0;
    for (const BlitKernelSet* k : AllKernelSets())
      for (int op = 0; op < 5; ++op)
        for (bool mmx : {false, true}) {
          SCOPED_TRACE(testing::Message() << c.name << " kernels " << k->name << " op " << op << " mmx " << mmx);
          CpuLevelScope level(mmx ? 4 : 2);
          KernelScope use(k);
          const uint32_t df = 0x30A0FF, sf = 0xD06001;
          auto dst = std::make_unique<ImageHandle>();
          dst->GetSurface()->Create(c.dw, c.dh);
          std::copy(before.begin(), before.end(), dst->GetSurface()->PixelAt(0, 0));
          Draw(op, *dst->GetSurface(), src.get(), c, df, sf);
          const std::vector<uint32_t> after = PixelsOf(*dst->GetSurface());
          for (size_t i = 0; i < after.size(); ++i) {
            if (where[i] == kUnset) {
              ASSERT_EQ(after[i], before[i]) << "pixel " << i << " outside the blit changed";
              continue;
            }
            const uint32_t s = pixels[size_t(where[i] >> 16) * size_t(c.sw) + (where[i] & 0xFFFF)];
            ASSERT_EQ(after[i], Apply(op, mmx, before[i], s, kColorKeyGreen, df, sf)) << "pixel " << i;
            ++drawn;
          }
        }
    EXPECT_GT(drawn, 0) << c.name;
  }
}

// A picture stretched onto itself reads the picture as it was, for every kernel set.
TEST(StretchedBlit, OntoItselfReadsTheOldPicture) {
  std::vector<uint32_t> reference;
  for (const BlitKernelSet* k : AllKernelSets()) {
    SCOPED_TRACE(k->name);
    KernelScope use(k);
    CpuLevelScope level(4);
    auto pic = image_test::MakeFilled(40, 30, [](int32_t x, int32_t y) { return uint32_t(y * 40 + x) | 0x80000000u; });
    const Size up{50, 37};
    pic->GetSurface()->BltAlpha(pic.get(), 3, 2, nullptr, &up, nullptr);
    const std::vector<uint32_t> after = PixelsOf(*pic->GetSurface());
    // The first row drawn reads the untouched first source row.
    EXPECT_EQ(after[size_t(2 * 40 + 3)], AlphaPixelMmx(uint32_t(2 * 40 + 3) | 0x80000000u, 0x80000000u));
    if (reference.empty()) reference = after;
    else EXPECT_EQ(after, reference);
  }
}

}  // namespace
