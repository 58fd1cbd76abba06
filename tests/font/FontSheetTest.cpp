// Draws a few lines of Japanese text at the heights the screens use and writes them as a
// BMP into the build folder, for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/font/Font.h"
#include "engine/font/ShiftJis.h"
#include "engine/image/ImageHandle.h"
#include "platform/Text.h"
#include "platform/glyph/FaceFinder.h"
#include "tools/bmp/BmpWriter.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 360;
constexpr uint32_t kBackground = 0x00182040;

bool WriteSheet(const std::string& path, const Surface& s) {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(s.Width()) * s.Height());
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) pixels.push_back(*s.PixelAt(x, y) & 0x00FFFFFF);
  return bmp::WriteBmpFile(path, bmp::MakeRgb24(s.Width(), s.Height(), std::move(pixels)));
}

// Lays a line out as the text drawers do: one character at a time, the pen moved by
// each advance.
int DrawLine(Font& font, ImageHandle* image, int x, int y, const std::string& sjis) {
  for (size_t i = 0; i < sjis.size();) {
    x += font.DrawChar(image, x, y, sjis.c_str() + i, 0x00FFFFFF);
    i += IsLeadByte(sjis.c_str() + i) ? 2 : 1;
  }
  return x;
}

TEST(FontSheet, WritesJapaneseTextAtThreeHeights) {
  if (!platform::FaceFinder::Find(platform::Utf8ToSjis("ＭＳ ゴシック")))
    GTEST_SKIP() << "no Japanese face installed";
  const char* lines[] = {
      "あいうえお　かきくけこ　アイウエオ　漢字仮名交じり文。",
      "「今日は、いい天気ですね」と彼女は言った。＃！？…",
      "ＡＢＣ１２３ abc 123 ☆♪（）『』【】",
  };
  auto image = std::make_unique<ImageHandle>();
  image->GetSurface()->Create(kWidth, kHeight);
  image->GetSurface()->Fill(kBackground, nullptr);

  Font font;
  int y = 8;
  struct Band {
    int top, bottom, right;
  };
  std::vector<Band> bands;
  for (int height : {12, 24, 26}) {
    font.CreateFont(height, false);
    ASSERT_TRUE(font.HasFace());
    for (const char* line : lines) {
      const int right = DrawLine(font, image.get(), 8, y, platform::Utf8ToSjis(line));
      bands.push_back({y, y + height, right});
      y += height + 6;
    }
    y += 10;
  }
  ASSERT_LE(y, kHeight);

  // Every line left ink within its own band and nothing right of its pen's end.
  const Surface& s = *image->GetSurface();
  for (const Band& b : bands) {
    int inside = 0, beyond = 0;
    for (int row = b.top; row < b.bottom; ++row)
      for (int x = 0; x < kWidth; ++x) {
        if (*s.PixelAt(x, row) == kBackground) continue;
        (x < b.right ? inside : beyond)++;
      }
    EXPECT_GT(inside, 100) << "line at " << b.top;
    EXPECT_EQ(beyond, 0) << "line at " << b.top;
  }
  ASSERT_TRUE(WriteSheet(FONT_SHEET_PATH, s));
  std::printf("wrote %s\n", FONT_SHEET_PATH);
}

}  // namespace
