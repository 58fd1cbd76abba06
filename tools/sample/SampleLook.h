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
