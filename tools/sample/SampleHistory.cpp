#include "tools/sample/SampleHistory.h"

#include <string>

#include "engine/font/Font.h"
#include "scenario/history/BacklogScreen.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleStage.h"

namespace {

constexpr uint32_t kKey = 0x00FF00;  // the colour key: left out by the keyed blit

// A backslash path of the engine as a path below the game folder.
std::string BelowGameFolder(const char* enginePath) {
  std::string path(enginePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// The track (0, 0)-(16, 600); the up button at (16, 0) and hovered at (16, 16); the down
// button at (16, 48) and hovered at (16, 64); the thumb (32, 0)-(44, 564), its caps the
// first and last 16 rows.
SamplePicture ScrollBar(const Palette& pal) {
  Canvas c(44, 600);
  c.FillRect(0, 0, 44, 600, kKey);
  c.VerticalGradient(0, 0, 16, 600, MixRgb(pal.deep, 0x000000, 0.3), pal.deep);
  c.FillRect(7, 18, 9, 582, MixRgb(pal.light, pal.deep, 0.5));
  for (int hover = 0; hover < 2; ++hover) {
    const uint32_t face = hover ? pal.accent : pal.light;
    const int32_t up = 16 * hover, down = 48 + 16 * hover;
    c.FillRect(16, up, 32, up + 16, face);
    c.FillRect(16, down, 32, down + 16, face);
    for (int row = 0; row < 6; ++row) {  // the arrows
      c.FillRect(24 - row, up + 5 + row, 24 + row, up + 6 + row, pal.deep);
      c.FillRect(24 - row, down + 10 - row, 24 + row, down + 11 - row, pal.deep);
    }
  }
  c.VerticalGradient(32, 0, 44, 564, pal.light, MixRgb(pal.light, pal.accent, 0.5));
  c.FillRect(32, 0, 44, 16, pal.accent);
  c.FillRect(32, 548, 44, 564, pal.accent);
  return StorePicture(kBacklogScrollPicture, c, 24);
}

// Six cells 120 high: for each heroine a face for her own voices and one for the rest.
SamplePicture FaceIcons(const Palette& pal, Font& font) {
  constexpr int32_t kCellLeft[] = {0, 100, 200, 300, 400, 500, 596};
  const uint32_t hair[] = {0x3A2A20, 0x7A4A2A, 0x202840};
  // Cells 0 and 3 are the first heroine's, 1 and 4 the second's, 5 and 2 the third's.
  const int heroine[] = {0, 1, 2, 0, 1, 2};
  const bool smiling[] = {true, true, false, false, false, true};
  Canvas c(596, 120);
  c.FillRect(0, 0, 596, 120, kKey);
  font.CreateFont(12, false);
  for (int k = 0; k < 6; ++k) {
    const double cx = (kCellLeft[k] + kCellLeft[k + 1]) / 2.0;
    c.Disc(cx, 58, 34, hair[heroine[k]]);
    c.Disc(cx, 64, 27, 0xF6DCC8);
    c.Disc(cx - 9, 60, 3, 0x202020);
    c.Disc(cx + 9, 60, 3, 0x202020);
    if (smiling[k])
      for (int i = -6; i <= 6; ++i) c.Disc(cx + i, 76 + i * i / 12.0, 1.2, 0xB04040);
    else
      c.FillRect(int32_t(cx) - 5, 77, int32_t(cx) + 5, 79, 0xB04040);
    c.CentredText(font, int32_t(cx), 100, std::to_string(heroine[k] + 1), pal.accent);
  }
  return StorePicture(kBacklogIconPicture, c, 24);
}

}  // namespace

std::vector<SamplePicture> DrawBacklogPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  std::vector<SamplePicture> pictures = {ScrollBar(pal), FaceIcons(pal, font)};
  for (SamplePicture& p : pictures) p.FileName = BelowGameFolder(p.FileName.c_str());
  return pictures;
}

std::string SampleBacklogHeroines() {
  // Her voiced line shows her first face; her other lines the second.
  return std::string("heroine 1 ミオ\n") + "icons 1 " + kFirstVoice + "\n";
}
