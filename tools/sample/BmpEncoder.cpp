#include "tools/sample/BmpEncoder.h"

#include "engine/image/Surface.h"
#include "tools/bmp/BmpWriter.h"

std::vector<uint8_t> EncodeBmp(const Surface& picture, int bitsPerPixel) {
  bmp::BmpImage image;
  image.width = picture.Width();
  image.height = picture.Height();
  image.bits = static_cast<uint16_t>(bitsPerPixel);
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  // 24-bit files carry no opacity; 32-bit ones keep the fourth byte for the alpha blit.
  const uint32_t mask = bitsPerPixel == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (int32_t y = 0; y < image.height; ++y) {
    const uint32_t* row = picture.Row(y);
    for (int32_t x = 0; x < image.width; ++x) image.pixels.push_back(row[x] & mask);
  }
  return bmp::EncodeBmp(image);
}
