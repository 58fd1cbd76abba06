/*
 * Paints the caution, warning and logo notices as 800 x 600 pictures and returns them in that
 * order. Each painter fills a fresh canvas from the back forward, background first and text last,
 * and stores it in 24 bits under the name its screen class gives. The program's palette tints
 * them, and the one Font is resized before each block of text.
 */
#include "tools/sample/SampleNotices.h"

#include <cmath>

#include "engine/font/Font.h"
#include "screens/CautionScreen.h"
#include "screens/LogoScreen.h"
#include "screens/WarningScreen.h"
#include "tools/sample/Canvas.h"

namespace {

SamplePicture Caution(const Palette& pal, Font& font) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, pal.deep, pal.light);
  c.FrameRect(40, 40, 760, 560, pal.accent);
  c.FrameRect(44, 44, 756, 556, MixRgb(pal.accent, pal.deep, 0.5));
  font.CreateFont(38, false);
  c.ShadowText(font, 400, 120, Sjis("ご注意"), 0xFFFFFF, 0x000000);
  font.CreateFont(24, false);
  const char* lines[] = {
      "この物語はフィクションです。",
      "登場する人物・団体・地名はすべて架空のものです。",
      "",
      "長い時間遊ぶときは、ときどき目を休めて",
      "明るい部屋でお楽しみください。",
  };
  int32_t y = 220;
  for (const char* line : lines) {
    // An empty line draws nothing but still moves y on by 40, which leaves the gap between the two
    // paragraphs: text stands at 220, 260, 340 and 380.
    if (*line) c.ShadowText(font, 400, y, Sjis(line), 0xF0F0F0, 0x000000);
    y += 40;
  }
  font.CreateFont(16, false);
  c.CentredText(font, 400, 500, Sjis("クリックで進みます"), MixRgb(pal.accent, 0xFFFFFF, 0.3));
  return StorePicture(CautionScreen::kPicture, c, 24);
}

SamplePicture Warning(const Palette& pal, Font& font) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, 0x200404, MixRgb(0x601010, pal.light, 0.2));
  // Bars 20 wide every 40 pixels make a hazard stripe. The bottom row is shifted by 20, so its
  // bars stand under the gaps of the top one.
  for (int i = 0; i < 800; i += 40) c.FillRect(i, 0, i + 20, 12, 0xD0A020);
  for (int i = 0; i < 800; i += 40) c.FillRect(i + 20, 588, i + 40, 600, 0xD0A020);
  font.CreateFont(38, false);
  c.ShadowText(font, 400, 150, Sjis("警告"), 0xFFE070, 0x000000);
  font.CreateFont(24, false);
  c.ShadowText(font, 400, 260, Sjis("このあとの場面には強い表現が含まれます。"), 0xFFFFFF, 0x000000);
  c.ShadowText(font, 400, 300, Sjis("苦手な方はご注意ください。"), 0xFFFFFF, 0x000000);
  return StorePicture(WarningScreen::kPicture, c, 24);
}

SamplePicture Logo(const Palette& pal, Font& font) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, 0xFFFFFF, 0xE8ECF4);
  // An emblem: a ring with a bird-like pair of arcs inside.
  c.Disc(400, 250, 96, pal.light);
  c.Ring(400, 250, 104, 6, pal.accent);
  // The angle runs from 27 to 135 degrees while the radius shrinks from 12 to 6, so each chain of
  // discs tapers as it passes over the centre. The second line mirrors the first about x = 400.
  for (int i = 0; i < 7; ++i) {
    const double a = 3.14159265 * (0.15 + 0.1 * i);
    c.Disc(400 + 60 * std::cos(a), 260 - 40 * std::sin(a), 12 - i, 0xFFFFFF);
    c.Disc(400 - 60 * std::cos(a), 260 - 40 * std::sin(a), 12 - i, 0xFFFFFF);
  }
  font.CreateFont(38, false);
  c.CentredText(font, 400, 390, "O S T R E L", pal.deep);
  font.CreateFont(24, false);
  c.CentredText(font, 400, 440, Sjis("オストレル工房"), pal.light);
  return StorePicture(LogoScreen::kPicture, c, 24);
}

}  // namespace

std::vector<SamplePicture> DrawNoticePictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  return {Caution(pal, font), Warning(pal, font), Logo(pal, font)};
}
