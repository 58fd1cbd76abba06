#pragma once
// What every picture of the sample game shares: each program's own tint, and a drawn
// canvas stored as a picture file of the system folder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"

class Canvas;
class Font;

struct Palette {
  uint32_t deep, light, accent;
};
// Night blue for the first program, sea green for the second.
const Palette& PaletteOf(Program program);

struct SamplePicture {
  std::string FileName;  // inside the system folder
  std::vector<uint8_t> Bmp;
};
SamplePicture StorePicture(const char* name, Canvas& canvas, int bitsPerPixel);

// The sample's texts are written in UTF-8 and stored as the engine reads them.
std::string Sjis(const char* utf8);

// A button face of the system screens: filled, framed and labelled (centred, in the
// font's current height) in the colours of its look: 0 normal, 1 under the pointer,
// 2 selected or pressed.
void DrawButtonFace(Canvas& c, Font& font, const Palette& pal, const Rect& r, const char* label, int look);

// The sample's six characters, one a group of the gallery and the museum, and their colours.
inline constexpr const char* kSampleCharacterNames[] = {"ミオ", "リン", "サラ", "ユキ", "アヤ", "ナギ"};
inline constexpr uint32_t kSampleCharacterColours[] = {0xE07080, 0x70A0E0, 0xE0B060, 0xA0E0F0, 0xB080D0, 0x80C090};

// The extras screens' own: the key colour of their sheets, the back button in the corner.
inline constexpr uint32_t kSampleKeyGreen = 0x00FF00;
inline constexpr Rect kExtrasBackRect{718, 538, 770, 562};
inline constexpr int32_t kBackButtonWidth = 52, kBackButtonHeight = 24;

// The screen behind every extras picture: the program's night or sea with a heading and,
// when given, a line below it.
Canvas DrawExtrasBackdrop(const Palette& pal, Font& font, const char* heading, const char* line);
// The back button's face in a look (0 normal, 1 under the pointer) with its top-left at (x, y).
void DrawBackButton(Canvas& c, Font& font, const Palette& pal, int32_t x, int32_t y, int look);
// A sheet of cells, the key colour wherever no cell is drawn.
Canvas KeyedSheet(int32_t width, int32_t height);
