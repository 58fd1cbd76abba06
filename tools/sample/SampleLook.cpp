/*
 * Holds the drawing steps the sample's screens share, so that a program's tint and a button's
 * looks are settled in one place. PaletteOf gives the colours, the backdrop and button helpers
 * paint with them on a Canvas, and StorePicture turns the finished canvas into a named BMP. The
 * helpers that write text set the font size themselves, except DrawButtonFace, which uses the size
 * its caller made last.
 */
#include "tools/sample/SampleLook.h"

#include "engine/font/Font.h"
#include "platform/Text.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

const Palette& PaletteOf(Program program) {
  static constexpr Palette kPalettes[] = {{0x0A1030, 0x28407A, 0xE8C46A}, {0x06241E, 0x1F6B5A, 0xF0B8C8}};
  // The enum's value is the index, so the rows must keep the order of Program.
  return kPalettes[static_cast<size_t>(program)];
}

SamplePicture StorePicture(const char* name, Canvas& canvas, int bitsPerPixel) {
  return SamplePicture{name, EncodeBmp(canvas.Pixels(), bitsPerPixel)};
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

void DrawButtonFace(Canvas& c, Font& font, const Palette& pal, const Rect& r, const char* label, int look) {
  // look indexes these three tables unchecked and must be 0, 1 or 2.
  const uint32_t fill[3] = {MixRgb(pal.deep, pal.light, 0.45), MixRgb(pal.light, 0xFFFFFF, 0.3), pal.accent};
  const uint32_t ink[3] = {0xD8DCE8, pal.accent, pal.deep};
  const uint32_t edge[3] = {MixRgb(pal.light, 0xFFFFFF, 0.2), pal.accent, 0xFFFFFF};
  c.VerticalGradient(r.left, r.top, r.right, r.bottom, MixRgb(fill[look], 0xFFFFFF, 0.15), fill[look], 0xFF);
  c.FrameRect(r.left, r.top, r.right, r.bottom, edge[look], 0xFF);
  // The spare height is halved: a 16-high font in the 24-high back button starts 4 below its top.
  c.CentredText(font, (r.left + r.right) / 2, r.top + (r.bottom - r.top - font.Size()) / 2, Sjis(label), ink[look]);
}

Canvas DrawExtrasBackdrop(const Palette& pal, Font& font, const char* heading, const char* line) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.deep, pal.light, 0.55));
  font.CreateFont(36, false);
  c.ShadowText(font, 400, 44, Sjis(heading), pal.accent, 0x000000);
  c.FillRect(40, 100, 760, 102, MixRgb(pal.accent, pal.deep, 0.4));
  if (line) {
    font.CreateFont(18, false);
    c.ShadowText(font, 400, 114, Sjis(line), 0xE8E8F0, 0x000000);
  }
  return c;
}

void DrawBackButton(Canvas& c, Font& font, const Palette& pal, int32_t x, int32_t y, int look) {
  font.CreateFont(16, false);
  DrawButtonFace(c, font, pal, Rect{x, y, x + kBackButtonWidth, y + kBackButtonHeight}, "戻る", look);
}

Canvas KeyedSheet(int32_t width, int32_t height) {
  Canvas c(width, height);
  c.FillRect(0, 0, width, height, kSampleKeyGreen);
  return c;
}
