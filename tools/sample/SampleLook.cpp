#include "tools/sample/SampleLook.h"

#include "platform/Text.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

const Palette& PaletteOf(Program program) {
  static constexpr Palette kPalettes[] = {{0x0A1030, 0x28407A, 0xE8C46A}, {0x06241E, 0x1F6B5A, 0xF0B8C8}};
  return kPalettes[static_cast<size_t>(program)];
}

SamplePicture StorePicture(const char* name, Canvas& canvas, int bitsPerPixel) {
  return SamplePicture{name, EncodeBmp(canvas.Pixels(), bitsPerPixel)};
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }
