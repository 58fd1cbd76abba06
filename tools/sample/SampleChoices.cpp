#include "tools/sample/SampleChoices.h"

#include "scenario/SystemPictures.h"
#include "tools/sample/Canvas.h"

namespace {

struct BarSheet {
  int32_t width, rows, pitch;
};
// The first program's bars are 534 wide in three rows 41 apart, the second's 545 wide in
// two rows 40 apart.
constexpr BarSheet kBarSheets[] = {{534, 3, 41}, {545, 2, 40}};
constexpr int32_t kBarHeight = 40;

}  // namespace

std::vector<SamplePicture> DrawChoicePictures(Program program) {
  const Palette& pal = PaletteOf(program);
  const BarSheet& sheet = kBarSheets[static_cast<size_t>(program)];
  Canvas c(sheet.width, sheet.pitch * (sheet.rows - 1) + kBarHeight);
  const uint32_t tops[3] = {0xF4F4F8, MixRgb(pal.accent, 0xFFFFFF, 0.5), pal.accent};
  for (int r = 0; r < sheet.rows; ++r) {
    const int32_t y = r * sheet.pitch;
    c.VerticalGradient(0, y, sheet.width, y + kBarHeight, tops[r], MixRgb(tops[r], pal.light, 0.35), 0xD8);
    c.FrameRect(0, y, sheet.width, y + kBarHeight, pal.deep, 0xFF);
  }
  return {StorePicture(kSelectBasePicture, c, 32)};
}
