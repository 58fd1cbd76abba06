/*
 * Draws the five pictures of the message window, each on a canvas of its own, and stores them with
 * 32 bits a pixel because they use partial opacity. The button sheet is the only one that needs
 * the font, and it takes its layout from the story's button tables; the others have fixed cells.
 * The functions share nothing but the palette.
 */
#include "tools/sample/SampleMessageWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/font/Font.h"
#include "scenario/SystemPictures.h"
#include "scenario/WindowButtons.h"
#include "tools/sample/Canvas.h"

namespace {

SamplePicture WindowBase(const Palette& pal) {
  Canvas c(800, 140);
  // The body has an alpha of 0xB0, about 69 percent, so the scene shows through, while the accent
  // line on top is opaque.
  c.VerticalGradient(0, 0, 800, 140, pal.light, pal.deep, 0xB0);
  c.FillRect(0, 0, 800, 2, pal.accent, 0xFF);
  c.FillRect(0, 2, 800, 3, MixRgb(pal.accent, pal.deep, 0.6), 0xE0);
  return StorePicture(kWindowBasePicture, c, 32);
}

SamplePicture NamePlate(const Palette& pal) {
  Canvas c(200, 50);
  c.VerticalGradient(0, 0, 200, 50, pal.light, pal.deep, 0xC8);
  c.FrameRect(0, 0, 200, 50, pal.accent, 0xFF);
  return StorePicture(kNamePlatePicture, c, 32);
}

// Eight animation cells of 24 x 24 side by side.
SamplePicture ClickIcon(const Palette& pal) {
  Canvas c(192, 24);
  for (int f = 0; f < 8; ++f) {
    // Each cell turns the white dot by 45 degrees, so cell 7 leads back into cell 0. Cell 0 has it
    // at (19, 12), cell 2 at (60, 19). Its reach of 7 + 3.5 stays inside the cell's half width of
    // 12.
    const double a = f * 3.14159265 / 4;
    c.Disc(24 * f + 12, 12, 4, pal.accent, 120);
    c.Disc(24 * f + 12 + 7 * std::cos(a), 12 + 7 * std::sin(a), 3.5, 0xFFFFFF);
  }
  return StorePicture(kClickIconPicture, c, 32);
}

// Each button's cell where the button table puts it, as large as the button, in each of
// the four looks' rows.
SamplePicture WindowParts(const Palette& pal, Font& font) {
  const char* labels[kWindowButtonCount] = {"CONFIG", "LOAD", "SAVE", "M", "<", ">", "S", "A"};
  // Both tables are in the order of the rows in kWindowButtonRowY, with the disabled look last.
  const uint32_t face[kWindowButtonLooks] = {pal.deep, pal.light, pal.accent, 0x404040};
  const uint32_t ink[kWindowButtonLooks] = {0xE0E0E0, 0xFFFFFF, 0x101010, 0x808080};
  int32_t width = 0;
  for (int b = 0; b < kWindowButtonCount; ++b) {
    const Rect& r = kWindowButtonRects[b];
    // The sheet reaches to the right edge of the furthest cell, so it follows changes to the
    // button table.
    width = std::max(width, kWindowButtonCellX[b] + r.right - r.left);
  }
  // The first two rows give the height kept for the last one, so the rows need even spacing and
  // the disabled row must be the lowest.
  const int32_t rowPitch = kWindowButtonRowY[1] - kWindowButtonRowY[0];
  Canvas c(width, kWindowButtonRowY[kButtonDisabled] + rowPitch);
  font.CreateFont(12, false);
  for (int look = 0; look < kWindowButtonLooks; ++look) {
    const int32_t y = kWindowButtonRowY[look];
    for (int b = 0; b < kWindowButtonCount; ++b) {
      const int32_t x = kWindowButtonCellX[b];
      const int32_t w = kWindowButtonRects[b].right - kWindowButtonRects[b].left;
      const int32_t h = kWindowButtonRects[b].bottom - kWindowButtonRects[b].top;
      c.FillRect(x, y, x + w, y + h, face[look], 0xE0);
      c.FrameRect(x, y, x + w, y + h, MixRgb(face[look], 0xFFFFFF, 0.4), 0xFF);
      c.CentredText(font, x + w / 2, y + (h - 12) / 2, labels[b], ink[look]);
    }
  }
  return StorePicture(kWindowPartsPicture, c, 32);
}

// Two rows of ten glyphs, 24 x 25 each: white, and in the program's accent.
SamplePicture Gaiji(const Palette& pal) {
  Canvas c(240, 50);
  for (int row = 0; row < 2; ++row)
    for (int n = 0; n < 10; ++n) {
      const double cx = 24 * n + 12, cy = 25 * row + 12.5;
      const uint32_t colour = row == 0 ? 0xFFFFFF : pal.accent;
      // The shapes repeat along the row: 0, 3, 6 and 9 are hearts, 1, 4 and 7 notes, 2, 5 and 8
      // drops.
      switch (n % 3) {
        case 0:  // a heart of two discs and a point
          c.Disc(cx - 4, cy - 3, 5, colour);
          c.Disc(cx + 4, cy - 3, 5, colour);
          // The radius falls from 8 to 0 while the centre moves down 8, which tapers to the
          // heart's point.
          for (int k = 0; k < 9; ++k) c.Disc(cx, cy - 1 + k, 8 - k, colour);
          break;
        case 1:  // a note
          c.Disc(cx - 3, cy + 5, 4, colour);
          c.FillRect(static_cast<int32_t>(cx), static_cast<int32_t>(cy - 9), static_cast<int32_t>(cx) + 2,
                     static_cast<int32_t>(cy + 5), colour, 0xFF);
          break;
        default:  // a drop
          c.Disc(cx, cy + 3, 6, colour);
          // The radius grows from 0 to 4.9 going down, joining the tip to the round body below.
          for (int k = 0; k < 8; ++k) c.Disc(cx, cy - 6 + k, k * 0.7, colour);
          break;
      }
    }
  return StorePicture(kGaijiPicture, c, 32);
}

}  // namespace

std::vector<SamplePicture> DrawMessageWindowPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  return {WindowBase(pal), NamePlate(pal), ClickIcon(pal), WindowParts(pal, font), Gaiji(pal)};
}
