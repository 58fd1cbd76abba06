/*
 * Pins down the life of a picture's pixel memory and the basic access to it: creating, resizing,
 * releasing, filling and addressing pixels. The return values don't share one convention: Create
 * gives 1 for success, whereas Fill and SetColorKey give 0. A surface without pixels is a valid
 * state, in which sizes read 0 and PixelAt gives null.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/SurfaceGeneric.h"
#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::PixelsOf;

TEST(Surface, NewPictureIsBlackWithGreenKey) {
  SurfaceGeneric s;
  EXPECT_EQ(s.ColorKey(), 0x0000FF00u);
  EXPECT_EQ(s.FillColor(), 0u);
  ASSERT_EQ(s.Create(10, 10), 1);
  int32_t w = -1, h = -1;
  s.GetSize(&w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(s.Pitch(), 40);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(s.Pixels()) % 8, 0u);
  const std::vector<uint32_t> px = PixelsOf(s);
  EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint32_t p) { return p == 0; }));
  // Rows follow each other directly.
  EXPECT_EQ(s.PixelAt(0, 1), s.PixelAt(0, 0) + 10);
}

TEST(Surface, ZeroOrNegativeSizeLeavesItEmpty) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {3, -7}}) {
    SurfaceGeneric s;
    s.Create(4, 4);
    // Create drops the old 4 by 4 pixels and still reports success, so callers need HasPixels to
    // know whether there is anything to draw on.
    EXPECT_EQ(s.Create(w, h), 1) << w << "x" << h;
    EXPECT_FALSE(s.HasPixels());
    int32_t gw = -1, gh = -1;
    s.GetSize(&gw, &gh);
    EXPECT_EQ(gw, 0);
    EXPECT_EQ(gh, 0);
    EXPECT_EQ(s.PixelAt(0, 0), nullptr);
    EXPECT_EQ(s.Fill(0x123456, nullptr), 1);
  }
}

TEST(Surface, CreateReportsAllocationFailure) {
  SurfaceGeneric s;
  ASSERT_EQ(s.Create(8, 8), 1);
  // This needs 6,400,000,000 bytes, a count that would wrap in 32 bits to a size that looks
  // possible. After the failure the earlier 8 by 8 pixels are gone too.
  EXPECT_EQ(s.Create(40000, 40000), 0);
  EXPECT_FALSE(s.HasPixels());
  EXPECT_EQ(s.Create(INT32_MAX, INT32_MAX), 0);
  EXPECT_FALSE(s.HasPixels());
  // Resize passes the failure on.
  EXPECT_EQ(s.Resize(50000, 3), 1);
  // A result of 0 is ambiguous: it stands for a failed allocation here and for an unchanged size
  // in the next test.
  EXPECT_EQ(s.Resize(3, 100000000), 0);
}

TEST(Surface, ResizeKeepsPixelsOnlyAtTheSameSize) {
  SurfaceGeneric s;
  s.Create(3, 2);
  *s.PixelAt(1, 1) = 0x00ABCDEF;
  EXPECT_EQ(s.Resize(3, 2), 0);
  EXPECT_EQ(*s.PixelAt(1, 1), 0x00ABCDEFu);
  // The pixel count is the same, 6, but the shape differs, so the picture is made anew and black.
  EXPECT_EQ(s.Resize(2, 3), 1);
  EXPECT_EQ(*s.PixelAt(1, 1), 0u);
  EXPECT_EQ(s.Width(), 2);
}

TEST(Surface, PixelAtRefusesEveryOutsideEdge) {
  SurfaceGeneric s;
  s.Create(5, 4);
  EXPECT_EQ(s.PixelAt(5, 0), nullptr);
  EXPECT_EQ(s.PixelAt(-1, 0), nullptr);
  EXPECT_EQ(s.PixelAt(0, 4), nullptr);
  EXPECT_EQ(s.PixelAt(0, -1), nullptr);
  EXPECT_NE(s.PixelAt(4, 3), nullptr);
  EXPECT_EQ(s.Release(), 0);
  EXPECT_EQ(s.PixelAt(0, 0), nullptr);
}

TEST(Surface, FillUsesTheFillColourAndStaysInside) {
  SurfaceGeneric s;
  s.Create(6, 4);
  s.Fill(0x00112233, nullptr);
  const Rect inner{1, 1, 3, 2};
  // This value selects the fill colour, so it can't itself be stored by Fill. The rectangle covers
  // columns 1 and 2 of row 1.
  EXPECT_EQ(s.Fill(0xFFFFFFFFu, &inner), 0);  // -1: the fill colour, black
  EXPECT_EQ(*s.PixelAt(1, 1), 0u);
  EXPECT_EQ(*s.PixelAt(2, 1), 0u);
  EXPECT_EQ(*s.PixelAt(3, 1), 0x00112233u);
  EXPECT_EQ(*s.PixelAt(1, 2), 0x00112233u);
  const Rect empty{4, 1, 4, 3};
  s.Fill(0x00FFFFFF, &empty);
  EXPECT_EQ(*s.PixelAt(4, 1), 0x00112233u);
  // A rectangle reaching outside fills only its part inside the picture.
  const Rect stray{-5, 2, 100, 100};
  EXPECT_EQ(s.Fill(0x00AAAAAA, &stray), 0);
  EXPECT_EQ(*s.PixelAt(0, 3), 0x00AAAAAAu);
  EXPECT_EQ(*s.PixelAt(5, 2), 0x00AAAAAAu);
  EXPECT_EQ(*s.PixelAt(5, 1), 0x00112233u);
  // All 32 bits are stored, a fourth byte with its top bit set too.
  s.Fill(0x80FFFFFEu, nullptr);
  EXPECT_EQ(*s.PixelAt(0, 0), 0x80FFFFFEu);
  EXPECT_EQ(*s.PixelAt(5, 3), 0x80FFFFFEu);
}

TEST(Surface, ColorKeyAndFlags) {
  SurfaceGeneric s;
  EXPECT_EQ(s.SetColorKey(0x12, 0x34, 0x56), 0);
  // The arguments go from the high byte to the low one, and the fourth byte stays 0.
  EXPECT_EQ(s.ColorKey(), 0x00123456u);
  s.AddFlags(kSurfaceWindowBacked);
  s.AddFlags(1);
  // Flags accumulate; adding one keeps those set before, and the Create that follows doesn't clear
  // them.
  EXPECT_EQ(s.Flags(), kSurfaceWindowBacked | 1u);
  ASSERT_EQ(s.Create(800, 600), 1);
  EXPECT_TRUE(s.IsWindowBacked());
  EXPECT_EQ(s.Pitch(), 3200);
}

}  // namespace
