/*
 * Paints the sample's interface pictures in code and returns them as encoded BMP files with their
 * names. DrawSamplePictures calls one painter for each picture; each takes the program's palette,
 * fills its own canvas and hands it to Store. The full-screen notices are stored in 24 bits, while
 * the window parts, bars, icons and glyphs keep an alpha channel in 32. One Font is made there and
 * lent to the painters that write text, which set the size they need first.
 */
#include "tools/sample/SamplePictures.h"

#include <cmath>

#include "engine/font/Font.h"
#include "platform/Text.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

namespace {

// The literals in this file are UTF-8, so Japanese text must pass through here before it is drawn.
// The plain ASCII labels are the same bytes in both encodings and go in directly.
std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

// Each program's own tint: night blue for the first, sea green for the second.
struct Palette {
  // Colours as 0xRRGGBB. The first two mostly make the backgrounds and gradients, the third the
  // borders and highlights.
  uint32_t deep, light, accent;
};
Palette PaletteOf(Program p) {
  return p == Program::First ? Palette{0x0A1030, 0x28407A, 0xE8C46A}
                             : Palette{0x06241E, 0x1F6B5A, 0xF0B8C8};
}

// Pass 32 bits for a canvas drawn with partial alpha; 24 leaves no room for an alpha byte in the
// file.
SamplePicture Store(const char* name, Canvas& c, int bits) {
  return SamplePicture{name, EncodeBmp(c.Pixels(), bits)};
}

SamplePicture Caution(Program p, Font& font) {
  const Palette pal = PaletteOf(p);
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
    // The empty string is skipped but y still moves on, so a blank line of 40 pixels parts the two
    // paragraphs.
    if (*line) c.ShadowText(font, 400, y, Sjis(line), 0xF0F0F0, 0x000000);
    y += 40;
  }
  font.CreateFont(16, false);
  c.CentredText(font, 400, 500, Sjis("クリックで進みます"), MixRgb(pal.accent, 0xFFFFFF, 0.3));
  return Store("caution.bmp", c, 24);
}

SamplePicture Warning(Program p, Font& font) {
  const Palette pal = PaletteOf(p);
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, 0x200404, MixRgb(0x601010, pal.light, 0.2));
  for (int i = 0; i < 800; i += 40) c.FillRect(i, 0, i + 20, 12, 0xD0A020);
  // Shifted by half the 40 pixel period, so the bottom bars stand under the gaps of the top row;
  // the last one ends exactly at 800.
  for (int i = 0; i < 800; i += 40) c.FillRect(i + 20, 588, i + 40, 600, 0xD0A020);
  font.CreateFont(38, false);
  c.ShadowText(font, 400, 150, Sjis("警告"), 0xFFE070, 0x000000);
  font.CreateFont(24, false);
  c.ShadowText(font, 400, 260, Sjis("このあとの場面には強い表現が含まれます。"), 0xFFFFFF, 0x000000);
  c.ShadowText(font, 400, 300, Sjis("苦手な方はご注意ください。"), 0xFFFFFF, 0x000000);
  return Store("warning.bmp", c, 24);
}

SamplePicture Logo(Program p, Font& font) {
  const Palette pal = PaletteOf(p);
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, 0xFFFFFF, 0xE8ECF4);
  // An emblem: a ring with a bird-like pair of arcs inside.
  c.Disc(400, 250, 96, pal.light);
  c.Ring(400, 250, 104, 6, pal.accent);
  for (int i = 0; i < 7; ++i) {
    // Steps of 18 degrees from 27 to 135. With the shrinking radius each chain tapers, and the two
    // lines below mirror each other about x = 400.
    const double a = 3.14159265 * (0.15 + 0.1 * i);
    c.Disc(400 + 60 * std::cos(a), 260 - 40 * std::sin(a), 12 - i, 0xFFFFFF);
    c.Disc(400 - 60 * std::cos(a), 260 - 40 * std::sin(a), 12 - i, 0xFFFFFF);
  }
  font.CreateFont(38, false);
  c.CentredText(font, 400, 390, "O S T R E L", pal.deep);
  font.CreateFont(24, false);
  c.CentredText(font, 400, 440, Sjis("オストレル工房"), pal.light);
  return Store("logo_yoko.bmp", c, 24);
}

SamplePicture WindowBase(Program p) {
  const Palette pal = PaletteOf(p);
  Canvas c(800, 140);
  c.VerticalGradient(0, 0, 800, 140, pal.light, pal.deep, 0xB0);
  // The two edge lines go on after the gradient and are more opaque than its 0xB0, so the window's
  // top edge stays clear over any scene behind it.
  c.FillRect(0, 0, 800, 2, pal.accent, 0xFF);
  c.FillRect(0, 2, 800, 3, MixRgb(pal.accent, pal.deep, 0.6), 0xE0);
  return Store("window_base.bmp", c, 32);
}

SamplePicture NamePlate(Program p) {
  const Palette pal = PaletteOf(p);
  Canvas c(200, 50);
  c.VerticalGradient(0, 0, 200, 50, pal.light, pal.deep, 0xC8);
  c.FrameRect(0, 0, 200, 50, pal.accent, 0xFF);
  return Store("window_base02.bmp", c, 32);
}

SamplePicture ClickIcon(Program p) {
  const Palette pal = PaletteOf(p);
  Canvas c(192, 24);
  for (int f = 0; f < 8; ++f) {
    // Eight frames of 24 x 24, the dot moving 45 degrees in each. In frame 2 it is straight below
    // the centre, at 60, 19. It reaches 7 + 3.5 = 10.5 pixels out, so it stays inside its own
    // frame.
    const double a = f * 3.14159265 / 4;
    c.Disc(24 * f + 12, 12, 4, pal.accent, 120);
    c.Disc(24 * f + 12 + 7 * std::cos(a), 12 + 7 * std::sin(a), 3.5, 0xFFFFFF);
  }
  return Store("sys_iconm.bmp", c, 32);
}

SamplePicture SelectBase(Program p) {
  const Palette pal = PaletteOf(p);
  const bool first = p == Program::First;
  const int32_t w = first ? 534 : 545;
  const int32_t rows = first ? 3 : 2;
  const int32_t pitch = first ? 41 : 40;
  // The last bar needs its 40 rows but no gap after it: 41 * 2 + 40 = 122 for the first program,
  // 40 + 40 = 80 for the second. The first program's pitch of 41 leaves one bare row between bars.
  Canvas c(w, pitch * (rows - 1) + 40);
  // The third colour is used only by the first program, which has three bars.
  const uint32_t tops[3] = {0xF4F4F8, MixRgb(pal.accent, 0xFFFFFF, 0.5), pal.accent};
  for (int r = 0; r < rows; ++r) {
    const int32_t y = r * pitch;
    c.VerticalGradient(0, y, w, y + 40, tops[r], MixRgb(tops[r], pal.light, 0.35), 0xD8);
    c.FrameRect(0, y, w, y + 40, pal.deep, 0xFF);
  }
  return Store("select_base.bmp", c, 32);
}

SamplePicture WindowParts(Program p, Font& font) {
  const Palette pal = PaletteOf(p);
  Canvas c(285, 92);
  // Buttons 1 to 3 are 60 x 14 words, 4 to 8 small squares; rows: normal, hover,
  // pressed, disabled.
  const char* words[3] = {"CONFIG", "LOAD", "SAVE"};
  const char* marks[5] = {"M", "<", ">", "S", "A"};
  // Three words of 60, then five squares of 21, which ends at 285, the canvas width. The four rows
  // of 23 likewise make its height of 92.
  const int32_t cellX[8] = {0, 60, 120, 180, 201, 222, 243, 264};
  const uint32_t face[4] = {pal.deep, pal.light, pal.accent, 0x404040};
  const uint32_t ink[4] = {0xE0E0E0, 0xFFFFFF, 0x101010, 0x808080};
  font.CreateFont(12, false);
  for (int row = 0; row < 4; ++row) {
    const int32_t y = row * 23;
    for (int b = 0; b < 8; ++b) {
      const int32_t w = b < 3 ? 60 : 21;
      const int32_t h = b < 3 ? 14 : 22;
      c.FillRect(cellX[b], y, cellX[b] + w, y + h, face[row], 0xE0);
      c.FrameRect(cellX[b], y, cellX[b] + w, y + h, MixRgb(face[row], 0xFFFFFF, 0.4), 0xFF);
      const std::string label = b < 3 ? words[b] : marks[b - 3];
      // Centres the 12 pixel font in the button's height: 1 pixel down in a word button, 5 in a
      // square.
      c.CentredText(font, cellX[b] + w / 2, y + (h - 12) / 2, label, ink[row]);
    }
  }
  return Store("win_parts.bmp", c, 32);
}

SamplePicture Gaiji(Program p) {
  const Palette pal = PaletteOf(p);
  Canvas c(240, 50);
  for (int row = 0; row < 2; ++row)
    for (int n = 0; n < 10; ++n) {
      const double cx = 24 * n + 12, cy = 25 * row + 12.5;
      const uint32_t colour = row == 0 ? 0xFFFFFF : pal.accent;
      // The shapes repeat by column: 0, 3, 6 and 9 are hearts, 1, 4 and 7 notes, the rest drops.
      // The second row repeats them in the accent colour.
      switch (n % 3) {
        case 0:  // a heart of two discs and a point
          c.Disc(cx - 4, cy - 3, 5, colour);
          c.Disc(cx + 4, cy - 3, 5, colour);
          // The radius falls from 8 to 0 as the discs move down, which draws the heart in to a
          // point.
          for (int k = 0; k < 9; ++k) c.Disc(cx, cy - 1 + k, 8 - k, colour);
          break;
        case 1:  // a note
          c.Disc(cx - 3, cy + 5, 4, colour);
          // The stem starts at cx and the head reaches to cx + 1, so the two join.
          c.FillRect(static_cast<int32_t>(cx), static_cast<int32_t>(cy - 9), static_cast<int32_t>(cx) + 2,
                     static_cast<int32_t>(cy + 5), colour, 0xFF);
          break;
        default:  // a drop
          c.Disc(cx, cy + 3, 6, colour);
          // The discs grow from nothing to a radius of 4.9 on the way down and run into the round
          // body below.
          for (int k = 0; k < 8; ++k) c.Disc(cx, cy - 6 + k, k * 0.7, colour);
          break;
      }
    }
  return Store("gaiji.bmp", c, 32);
}

}  // namespace

std::vector<SamplePicture> DrawSamplePictures(Program program) {
  Font font;
  std::vector<SamplePicture> out;
  out.push_back(WindowBase(program));
  out.push_back(NamePlate(program));
  out.push_back(ClickIcon(program));
  out.push_back(SelectBase(program));
  out.push_back(WindowParts(program, font));
  out.push_back(Gaiji(program));
  out.push_back(Caution(program, font));
  out.push_back(Warning(program, font));
  out.push_back(Logo(program, font));
  return out;
}
