/*
 * Converts a Surface to the pixel and palette form that bmp::EncodeBmp turns into file bytes. Deep
 * pictures pass their colours through a mask, while those of 8 bits or less get a palette built in
 * order of first appearance and store indices into it.
 */
#include "tools/sample/BmpEncoder.h"

#include <unordered_map>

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
  const bool indexed = bitsPerPixel <= 8;
  const size_t colours = size_t{1} << (indexed ? bitsPerPixel : 0);
  std::unordered_map<uint32_t, uint32_t> index;
  uint32_t last = 0, lastIndex = 0;  // runs of one colour are looked up once
  // Needed because last starts as 0, which is also black: without it a black first pixel would
  // skip the lookup and never enter the palette.
  bool haveLast = false;
  for (int32_t y = 0; y < image.height; ++y) {
    const uint32_t* row = picture.Row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t c = row[x] & mask;
      if (!indexed) {
        image.pixels.push_back(c);
        continue;
      }
      if (!haveLast || c != last) {
        auto [at, added] = index.try_emplace(c, static_cast<uint32_t>(image.palette.size()));
        if (added) {
          // At 4 bits the 17th distinct colour ends up here. Opacity is masked off beforehand, so
          // pixels that differ only in it count as one colour.
          if (image.palette.size() == colours) return {};
          image.palette.push_back(c);
        }
        last = c;
        lastIndex = at->second;
        haveLast = true;
      }
      image.pixels.push_back(lastIndex);
    }
  }
  return bmp::EncodeBmp(image);
}
