/*
 * Pins the exact pixel each blit formula must give, for the generic and the MMX surface family. A
 * table holds one destination and source colour per case with the result expected from either
 * family, and the main test runs it under every kernel set, straight and stretched. Two smaller
 * tests check that the colour key belongs to the source picture and that the processor level picks
 * the surface class. The scopes that choose kernels and level must be in force before a picture is
 * made, since the surface is picked at that point.
 */
#include <gtest/gtest.h>

#include "engine/image/SurfaceMmx.h"
#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::AllKernelSets;
using image_test::CpuLevelScope;
using image_test::KernelScope;
using image_test::MakeSolid;

enum class Family { Generic, Mmx };

struct FormulaCase {
  const char* name;
  char op;  // K keyed, C copy, B blend, A alpha, T tinted
  // The factors reach the blend and the tinted blit; the rows for other operations leave them 0.
  uint32_t dst, src, dstFactor, srcFactor;
  uint32_t generic, mmx;  // expected destination pixel in each family
};

// Products are cut to whole levels before they are added: white at half and half is (255*128)>>8 =
// 127 twice, so 254 (FE) and not 255. In the per channel row, blue is (0x30*0x80)>>8 = 0x18 plus
// (0x20*0x40)>>8 = 0x08, giving 0x20. The families differ under alpha: for black at 128 over
// white, the generic value fits (255*127)>>8 = 126 and the MMX value (255*128)>>8 = 127.
const FormulaCase kCases[] = {
    {"keyed: the key is skipped", 'K', 0x00123456, 0x0000FF00, 0, 0, 0x00123456, 0x00123456},
    {"keyed: fourth byte 1 is not the key", 'K', 0x00123456, 0x0100FF00, 0, 0, 0x0100FF00, 0x0100FF00},
    {"keyed: other pixels copied whole", 'K', 0x00123456, 0xFF00FF01, 0, 0, 0xFF00FF01, 0xFF00FF01},
    {"copy keeps all 32 bits", 'C', 0x00123456, 0xAB0000FF, 0, 0, 0xAB0000FF, 0xAB0000FF},
    {"blend (0, FFFFFF) loses one level", 'B', 0x00FFFFFF, 0x00FFFFFF, 0, 0xFFFFFF, 0x00FEFEFE, 0x00FEFEFE},
    {"blend half and half of white", 'B', 0x00FFFFFF, 0x00FFFFFF, 0x808080, 0x808080, 0x00FEFEFE, 0x00FEFEFE},
    {"blend saturates", 'B', 0x00FFFFFF, 0x00FFFFFF, 0xFFFFFF, 0xFFFFFF, 0x00FFFFFF, 0x00FFFFFF},
    {"blend per channel", 'B', 0x00102030, 0x00804020, 0x000080, 0xFF0040, 0x007F0020, 0x007F0020},
    {"blend: fourth byte by the factors' fourth bytes", 'B', 0x40000000, 0x80000000, 0xFF000000,
     0xFF000000, 0x00000000, 0xBE000000},
    {"blend: fourth byte 0 for the callers' factors", 'B', 0x40FFFFFF, 0x80FFFFFF, 0x808080,
     0x808080, 0x00FEFEFE, 0x00FEFEFE},
    {"alpha 255 copies the colour", 'A', 0x55ABCDEF, 0xFF123456, 0, 0, 0x00123456, 0x00123456},
    {"alpha 0 keeps the colour", 'A', 0x55ABCDEF, 0x00123456, 0, 0, 0x00ABCDEF, 0x00ABCDEF},
    {"alpha 128, black over white", 'A', 0x00FFFFFF, 0x80000000, 0, 0, 0x007E7E7E, 0x007F7F7F},
    {"alpha 128, white over black", 'A', 0x00000000, 0x80FFFFFF, 0, 0, 0x007F7F7F, 0x007F7F7F},
    {"alpha 1 over white", 'A', 0x00FFFFFF, 0x01FFFFFF, 0, 0, 0x00FDFDFD, 0x00FEFEFE},
    {"tinted opaque equals the blend", 'T', 0x00FFFFFF, 0xFFFFFFFF, 0, 0xFFFFFF, 0x00FEFEFE, 0x00FEFEFE},
    {"tinted transparent darkens by a level", 'T', 0x00FFFFFF, 0x00FFFFFF, 0, 0xFFFFFF, 0x00FEFEFE,
     0x00FEFEFE},
    {"tinted half way", 'T', 0x00FFFFFF, 0x80FFFFFF, 0, 0xFFFFFF, 0x00FDFDFD, 0x00FDFDFD},
    {"tinted keeps the destination factor", 'T', 0x00FFFFFF, 0xFF000000, 0x808080, 0x808080,
     0x007F7F7F, 0x007F7F7F},
};

// Draws at the top left corner with no source rectangle and no clip. A null size means an
// unstretched blit.
void RunOp(char op, Surface& dst, ImageHandle* src, uint32_t df, uint32_t sf, const Size* to) {
  switch (op) {
    case 'K': dst.BltKeyed(src, 0, 0, nullptr, to, nullptr); break;
    case 'C': dst.Blt(src, 0, 0, nullptr, to, nullptr); break;
    case 'B': dst.BltBlend(src, 0, 0, df, sf, nullptr, to, nullptr); break;
    case 'A': dst.BltAlpha(src, 0, 0, nullptr, to, nullptr); break;
    case 'T': dst.BltTinted(src, 0, 0, df, sf, nullptr, to, nullptr); break;
  }
}

// Each case over a row of 19 pixels (whole SIMD steps and a tail), in both families and
// with every kernel set, straight and stretched.
TEST(BlitFormula, EdgeValuesInBothFamilies) {
  for (const BlitKernelSet* kernels : AllKernelSets()) {
    KernelScope useKernels(kernels);
    for (Family family : {Family::Generic, Family::Mmx}) {
      // Level 2 gives the generic surface and level 4 the MMX one. The scope stands before
      // MakeSolid because the level decides which class the new pictures get.
      CpuLevelScope level(family == Family::Generic ? 2 : 4);
      for (const FormulaCase& c : kCases) {
        for (bool stretched : {false, true}) {
          SCOPED_TRACE(testing::Message() << kernels->name << (family == Family::Mmx ? " mmx " : " generic ")
                                          << c.name << (stretched ? " stretched" : ""));
          auto dst = MakeSolid(19, 2, c.dst);
          // The stretched source is 7 by 1 and grows to 19 by 2. As it has a single colour,
          // whichever source pixel a step samples, the expected value stays the same.
          auto src = MakeSolid(stretched ? 7 : 19, stretched ? 1 : 2, c.src);
          const Size to{19, 2};
          RunOp(c.op, *dst->GetSurface(), src.get(), c.dstFactor, c.srcFactor, stretched ? &to : nullptr);
          const uint32_t want = family == Family::Mmx ? c.mmx : c.generic;
          for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 19; ++x)
              ASSERT_EQ(*dst->GetSurface()->PixelAt(x, y), want) << x << "," << y;
        }
      }
    }
  }
}

TEST(BlitFormula, KeyIsTheSourcesOwnKey) {
  auto src = MakeSolid(3, 1, 0x00010203);
  auto dst = MakeSolid(3, 1, 0x00FFFFFF);
  // The source still has its initial key here, so 0x00010203 counts as an ordinary colour and is
  // copied.
  dst->GetSurface()->BltKeyed(src.get(), 0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(*dst->GetSurface()->PixelAt(0, 0), 0x00010203u);
  // From now on 0x00010203 is skipped, while 0x0000FF00, which the table above treats as the key
  // of a fresh picture, must be drawn.
  src->GetSurface()->SetColorKey(1, 2, 3);
  *src->GetSurface()->PixelAt(1, 0) = 0x0000FF00;
  // Wipes the first draw's result; otherwise pixel 0 would hold the old copy and a skipped pixel
  // could not be told from a drawn one.
  dst->GetSurface()->Fill(0x00FFFFFF, nullptr);
  dst->GetSurface()->BltKeyed(src.get(), 0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(*dst->GetSurface()->PixelAt(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(*dst->GetSurface()->PixelAt(1, 0), 0x0000FF00u);
}

TEST(BlitFormula, FamilyFollowsTheProcessor) {
  for (auto [level, mmx] : {std::pair{1u, false}, {2u, false}, {3u, true}, {4u, true}}) {
    CpuLevelScope scope(level);
    ImageHandle h;
    ASSERT_NE(h.GetSurface(), nullptr);
    // The cast gives null for a surface of the other family, so the comparison checks both
    // directions.
    EXPECT_EQ(dynamic_cast<SurfaceMmx*>(h.GetSurface()) != nullptr, mmx) << level;
    EXPECT_EQ(h.phase, 0);
  }
  {
    // A level outside the four above yields a handle with no surface. Load must then report
    // failure and the width must read 0 instead of following the null pointer.
    CpuLevelScope scope(7);
    ImageHandle h;
    EXPECT_EQ(h.GetSurface(), nullptr);
    EXPECT_EQ(h.Load("x.bmp", 0), 1);
    EXPECT_EQ(h.GetWidth(), 0);
  }
  // The scopes have ended, so this is the level found on the machine itself.
  EXPECT_EQ(GetCpuLevel(), 4u);  // every x86-64 processor has CPUID, MMX and CMOV
}

}  // namespace
