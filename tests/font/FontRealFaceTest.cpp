// The renderer over the installed faces: advances, where the ink lies, and the baseline.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/font/Font.h"
#include "engine/image/ImageHandle.h"
#include "platform/GlyphFace.h"
#include "platform/Text.h"
#include "platform/glyph/FaceFinder.h"

namespace {

// Starts as an inverted box, so the first ink pixel sets all four edges. With no ink it stays at
// left 1 << 30 and right -1, so count must be checked before the edges mean anything.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom exclusive
  int count = 0;
};

Ink InkOf(const Surface& s, uint32_t background) {
  Ink ink;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      // The whole 32-bit value is compared, so a pixel whose top byte alone differs from the
      // background counts as ink.
      if (*s.PixelAt(x, y) == background) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      // The +1 makes the edge exclusive: one pixel at x = 5 gives left 5 and right 6, so right -
      // left is the width, 1.
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  return ink;
}

class FontRealFace : public ::testing::Test {
 protected:
  void SetUp() override {
    // Find falls back to another Japanese face when the named one is missing, so a result means
    // some Japanese face exists, not this very one. Skipping in SetUp keeps the test body from
    // running.
    if (!platform::FaceFinder::Find(platform::Utf8ToSjis("ＭＳ ゴシック")))
      GTEST_SKIP() << "no Japanese face installed";
  }
  // Callers pass 0 to InkOf as the background, so they rely on Create leaving the pixels at zero.
  static std::unique_ptr<ImageHandle> Black(int w, int h) {
    auto image = std::make_unique<ImageHandle>();
    image->GetSurface()->Create(w, h);
    return image;
  }
};

TEST_F(FontRealFace, FullWidthAdvancesByTheHeightAndHalfWidthByHalf) {
  // A half-width advance is half the height with the fraction dropped: 26 gives 13, and 25 gives
  // 12.
  struct Case {
    int height;
    const char* utf8;
    int advance;
  } cases[] = {{24, "あ", 24}, {24, "1", 12}, {24, "漢", 24}, {24, "A", 12}, {12, "あ", 12},
               {12, "1", 6},   {26, "あ", 26}, {26, "1", 13},  {25, "1", 12}, {38, "終", 38}};
  Font font;
  auto image = Black(64, 64);
  for (const Case& c : cases) {
    // The picture is not cleared between cases. Glyphs pile up at (0, 0), which does no harm
    // because only the returned advance is checked.
    font.CreateFont(c.height, false);
    ASSERT_TRUE(font.HasFace());
    const std::string sjis = platform::Utf8ToSjis(c.utf8);
    EXPECT_EQ(font.DrawChar(image.get(), 0, 0, sjis.c_str(), 0x00FFFFFF), c.advance)
        << c.utf8 << " at " << c.height;
    EXPECT_EQ(font.DrawCharSmall(image.get(), 0, 0, sjis.c_str(), 0x00FFFFFF), c.advance)
        << c.utf8 << " at " << c.height;
  }
  font.CreateFont(24, false);
  // The raw Shift-JIS bytes bypass Utf8ToSjis, so this case does not depend on the conversion.
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, "\x82\xA0", 0x00FFFFFF), 24);  // あ as stored
}

TEST_F(FontRealFace, CoverageLiesInTheGlyphsBoxInsideTheCell) {
  Font font;
  font.CreateFont(24, false);
  const int x = 20, y = 16;
  for (const char* utf8 : {"あ", "1", "漢", "g"}) {
    const std::string sjis = platform::Utf8ToSjis(utf8);
    // Two-byte characters are packed lead byte first, so 82 A0 becomes 0x82A0. The casts through
    // uint8_t stop a negative char from spreading its sign into the upper bits.
    const uint16_t code = sjis.size() == 2
                              ? static_cast<uint16_t>(static_cast<uint8_t>(sjis[0]) << 8 | static_cast<uint8_t>(sjis[1]))
                              : static_cast<uint8_t>(sjis[0]);
    // The black box as the face reports it.
    platform::GlyphFaceRequest request{platform::Utf8ToSjis("ＭＳ ゴシック"), 24, false};
    // The height and the flag must match the CreateFont call above, or the metrics would describe
    // another glyph than the one drawn.
    auto face = platform::OpenGlyphFace(request).face;
    ASSERT_TRUE(face);
    std::vector<uint8_t> buffer(Font::kGlyphBufferSize);
    platform::GlyphMetrics m;
    ASSERT_GT(face->GlyphOutline(code, platform::GlyphLevels::Gray65, m, buffer), 0);

    auto image = Black(80, 64);
    const int advance = font.DrawChar(image.get(), x, y, sjis.c_str(), 0x00FFFFFF);
    const Ink ink = InkOf(*image->GetSurface(), 0);
    // This also guarantees that the edges of ink were set before they are compared below.
    ASSERT_GT(ink.count, 10) << utf8;
    // originY counts upwards from the baseline, which lies Ascent() rows below the pen. With y =
    // 16, an ascent of 20 and an originY of 18, the box would start at row 18.
    const int boxLeft = x + m.originX, boxTop = y + font.Ascent() - m.originY;
    EXPECT_GE(ink.left, boxLeft) << utf8;
    EXPECT_GE(ink.top, boxTop) << utf8;
    EXPECT_LE(ink.right, boxLeft + m.blackBoxX) << utf8;
    EXPECT_LE(ink.bottom, boxTop + m.blackBoxY) << utf8;
    // The ink fills its box but for antialiased edges.
    EXPECT_GE(ink.right - ink.left, m.blackBoxX - 1) << utf8;
    EXPECT_GE(ink.bottom - ink.top, m.blackBoxY - 1) << utf8;
    // Within the cell horizontally; "g" alone reaches below the 24 rows of the cell's top part.
    EXPECT_GE(ink.left, x) << utf8;
    EXPECT_LE(ink.right, x + advance) << utf8;
    EXPECT_GE(ink.top, y) << utf8;
    EXPECT_LE(ink.bottom, y + 24) << utf8;
  }
}

TEST_F(FontRealFace, BaselineFollowsTheAscent) {
  // "L" stands on the baseline with a flat foot (this face lifts it by a pixel).
  Font font;
  int foot[2] = {0, 0}, ascent[2] = {0, 0};
  const int heights[2] = {24, 12};
  for (int i = 0; i < 2; ++i) {
    font.CreateFont(heights[i], false);
    ascent[i] = font.Ascent();
    auto image = Black(40, 40);
    font.DrawChar(image.get(), 4, 4, "L", 0x00FFFFFF);
    // bottom is exclusive, so a letter whose last ink row is just above the baseline gives exactly
    // 4 + ascent.
    foot[i] = InkOf(*image->GetSurface(), 0).bottom;
    EXPECT_LE(foot[i], 4 + ascent[i]) << heights[i];
    EXPECT_GE(foot[i], 4 + ascent[i] - 1) << heights[i];
  }
  EXPECT_GT(ascent[0], ascent[1]);
  // The pen's y of 4 cancels out in the difference. Equality also needs the foot to be lifted by
  // the same amount at both heights.
  EXPECT_EQ(foot[0] - foot[1], ascent[0] - ascent[1]);
}

TEST_F(FontRealFace, FullCoverageWritesTheColourInBothForms) {
  // A horizontal stroke of "一" has fully covered pixels: white becomes 254.
  Font font;
  font.CreateFont(24, false);
  const std::string one = platform::Utf8ToSjis("一");
  // Both methods share one signature, so one loop can call them through a member pointer. They use
  // different coverage level counts, and the top level of each has to reach the same 254.
  for (auto draw : {&Font::DrawChar, &Font::DrawChar24}) {
    auto image = Black(30, 30);
    (font.*draw)(image.get(), 0, 0, one.c_str(), 0x00FFFFFF);
    int full = 0;
    const Surface& s = *image->GetSurface();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        // The top byte is masked off, so only the three colour bytes decide whether a pixel is
        // full.
        const uint32_t p = *s.PixelAt(x, y) & 0x00FFFFFF;
        EXPECT_LE(p & 0xFF, 0xFEu);
        if (p == 0x00FEFEFE) ++full;
      }
    EXPECT_GT(full, 20);
  }
}

TEST(FaceFinder, MissingFaceFallsBackToAJapaneseFaceWithOneLine) {
  if (!platform::FaceFinder::Find(platform::Utf8ToSjis("ＭＳ ゴシック")))
    GTEST_SKIP() << "no Japanese face installed";
  // The capture spans both lookups, so a single newline in it shows that the second lookup for the
  // same name printed nothing.
  testing::internal::CaptureStderr();
  auto first = platform::FaceFinder::Find("No Such Face Anywhere");
  auto again = platform::FaceFinder::Find("No Such Face Anywhere");
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(first);
  ASSERT_TRUE(again);
  EXPECT_EQ(first->file, again->file);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("No Such Face Anywhere"), std::string::npos) << said;
}

}  // namespace
