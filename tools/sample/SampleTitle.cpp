#include "tools/sample/SampleTitle.h"

#include <algorithm>
#include <cmath>

#include "engine/font/Font.h"
#include "screens/TitleScreen.h"
#include "tools/sample/Canvas.h"

namespace {

constexpr uint32_t kKeyGreen = 0x00FF00;

// A small generator of its own, so the sky looks the same every time.
struct Scatter {
  uint32_t state;
  uint32_t Next(uint32_t below) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % below;
  }
};

// The first picture: an evening sky with stars.
void DrawSky(Canvas& c, const Palette& pal, Program program) {
  c.VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.light, pal.accent, 0.25));
  Scatter s{program == Program::First ? 7u : 11u};
  for (int i = 0; i < 90; ++i) {
    const double x = s.Next(800), y = s.Next(380);
    c.Disc(x, y, 0.6 + s.Next(10) / 10.0, 0xFFFFFF, static_cast<uint8_t>(90 + s.Next(150)));
  }
}

// The second: a low moon (first program) or a pale sun (second) over the sea.
void DrawScenery(Canvas& c, const Palette& pal, Program program) {
  const bool first = program == Program::First;
  const double cx = first ? 560 : 250, cy = first ? 250 : 300;
  c.Disc(cx, cy, first ? 70 : 90, first ? 0xF4EBC8 : 0xFBE3E8, 230);
  for (int32_t y = 400; y < 600; ++y) {
    const uint32_t sea = MixRgb(MixRgb(pal.deep, pal.light, 0.5), pal.deep, (y - 400) / 200.0);
    for (int32_t x = 0; x < 800; ++x) c.Set(x, y, sea);
  }
  // The light's reflection in broken lines on the water.
  for (int32_t y = 408; y < 600; y += 9) {
    const int32_t half = static_cast<int32_t>(40 + (y - 400) * 0.35);
    for (int32_t x = static_cast<int32_t>(cx) - half; x < static_cast<int32_t>(cx) + half; x += 14)
      c.FillRect(x, y, x + 9, y + 2, MixRgb(pal.accent, 0xFFFFFF, 0.5));
  }
}

// The third adds the game's name, clear of where the strip comes in.
void DrawName(Canvas& c, const Palette& pal, Program program, Font& font) {
  const bool first = program == Program::First;
  const int32_t cx = first ? 400 : 250, y = first ? 150 : 110;
  font.CreateFont(48, false);
  c.ShadowText(font, cx, y, first ? "Vellmora Zeq" : "Orvandel", pal.accent, 0x000000);
  font.CreateFont(24, false);
  c.ShadowText(font, cx, y + 66, Sjis(first ? "霧の港の物語" : "霧の港、そのあとで"), 0xFFFFFF, 0x000000);
}

// Copies the picture's pixels under `from` into the strip at (x, y): each cell carries the
// background it will be drawn over, since the keyed copy has no translucency.
void CopyBackground(Canvas& strip, int32_t x, int32_t y, Canvas& picture, const Rect& from) {
  for (int32_t row = from.top; row < from.bottom; ++row)
    for (int32_t col = from.left; col < from.right; ++col) {
      const uint32_t* p = picture.Pixels().PixelAt(col, row);
      uint32_t rgb = p ? *p & 0xFFFFFF : 0;
      if (rgb == kKeyGreen) rgb = 0x00FE00;  // never the key colour inside a cell
      strip.Set(x + col - from.left, y + row - from.top, rgb);
    }
}

void Shade(Canvas& c, const Rect& r, uint32_t rgb, uint8_t cover) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) c.Blend(x, y, rgb, cover);
}

SamplePicture DrawStrip(const Palette& pal, Program program, Font& font, Canvas& title) {
  const TitleLayout& layout = TitleLayoutOf(program);
  const bool first = program == Program::First;
  const char* labels[kTitleItemCount] = {"はじめから", "つづきから", "設定", "おまけ", "終了"};
  const int32_t width = std::max(layout.CellWidth * 3, kTitleQuitPressed.right);
  const int32_t height = std::max(layout.Strip.bottom + 1, kTitleQuitPressed.bottom);
  Canvas c(width, height);
  c.FillRect(0, 0, width, height, kKeyGreen);
  const int32_t size = first ? 24 : 16;
  font.CreateFont(size, false);

  struct Look {
    uint32_t shade;
    uint8_t cover;
    uint32_t ink;
  };
  const Look looks[3] = {{pal.deep, 110, 0xE8E8F0}, {pal.light, 190, 0xFFFFFF}, {pal.accent, 230, pal.deep}};
  for (int k = 0; k < kTitleItemCount; ++k) {
    const Rect& item = layout.ItemRects[k];
    for (int column = 0; column < 3; ++column) {
      const int32_t h = column == 1 && layout.HoverHeight > 0 ? layout.HoverHeight : item.bottom - item.top;
      const int32_t x = layout.CellWidth * column, y = layout.ItemSourceY[k];
      CopyBackground(c, x, y, title, Rect{item.left, item.top, item.left + layout.CellWidth, item.top + h});
      const Rect cell{x + 2, y + 2, x + layout.CellWidth - 2, y + h - 2};
      Shade(c, cell, looks[column].shade, looks[column].cover);
      if (column == 1) c.FrameRect(cell.left, cell.top, cell.right, cell.bottom, pal.accent);
      c.CentredText(font, x + layout.CellWidth / 2, y + (h - size) / 2, Sjis(labels[k]), looks[column].ink);
    }
  }

  // The quit item's last look, shown while the program fades out.
  const Rect& quit = layout.ItemRects[TitleScreen::kQuit - 1];
  const int32_t qw = kTitleQuitPressed.right - kTitleQuitPressed.left;
  const int32_t qh = kTitleQuitPressed.bottom - kTitleQuitPressed.top;
  CopyBackground(c, kTitleQuitPressed.left, kTitleQuitPressed.top, title,
                 Rect{quit.left, quit.top, quit.left + qw, quit.top + qh});
  Shade(c, kTitleQuitPressed, pal.accent, 160);
  const int32_t visible = std::min(qw, 800 - quit.left);
  c.CentredText(font, kTitleQuitPressed.left + visible / 2, kTitleQuitPressed.top + (qh - size) / 2, Sjis("さようなら"), pal.deep);
  return StorePicture(TitleScreen::kStripPicture, c, 24);
}

}  // namespace

std::vector<SamplePicture> DrawTitlePictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  Canvas c(800, 600);
  DrawSky(c, pal, program);
  std::vector<SamplePicture> pictures{StorePicture(TitleScreen::kFirstPicture, c, 24)};
  DrawScenery(c, pal, program);
  pictures.push_back(StorePicture(TitleScreen::kMiddlePicture, c, 24));
  DrawName(c, pal, program, font);
  pictures.push_back(StorePicture(TitleScreen::kTitlePicture, c, 24));
  pictures.push_back(DrawStrip(pal, program, font, c));
  return pictures;
}
