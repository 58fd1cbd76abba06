/*
 * Builds the message window's picture files from flat colours: each lambda maps a pixel to its
 * cell's colour, OpaquePicture encodes the result as a BMP, and WriteFile stores it under the name
 * given here.
 */
#include "tests/support/WindowPictures.h"

#include "scenario/WindowButtons.h"
#include "tests/support/FixtureFiles.h"
#include "tools/bmp/BmpWriter.h"

namespace testing_support {

std::vector<uint8_t> OpaquePicture(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& colour) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = 32;
  image.pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.pixels[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | colour(x, y);
  return bmp::EncodeBmp(image);
}

void WriteWindowPictures(const std::filesystem::path& system) {
  WriteFile(system / "window_base.bmp", OpaquePicture(800, 140, [](int32_t, int32_t) { return kWindowColour; }));
  WriteFile(system / "window_base02.bmp", OpaquePicture(200, 50, [](int32_t, int32_t) { return kPlateColour; }));
  // Eight frames of 24 pixels: x = 50 falls in frame 2 and gets 0x300202.
  WriteFile(system / "sys_iconm.bmp", OpaquePicture(192, 24, [](int32_t x, int32_t) { return IconColour(x / 24); }));
  WriteFile(system / "gaiji.bmp", OpaquePicture(24 * 100, 25, [](int32_t x, int32_t) { return GaijiColour(x / 24); }));
  WriteFile(system / "win_parts.bmp", OpaquePicture(285, 92, [](int32_t x, int32_t y) {
              // Searching from the last button finds the rightmost cell starting at or before x,
              // which relies on ascending cell positions. Rows are 23 pixels high.
              for (int b = kWindowButtonCount - 1; b >= 0; --b)
                if (x >= kWindowButtonCellX[b]) return ButtonColour(b + 1, y / 23);
              return 0u;
            }));
}

}  // namespace testing_support
