#pragma once
// Writes BMP files for tests and the sample game: every depth the engine reads (1, 4, 8,
// 16, 24, 32 bits), plus the knobs needed to make damaged or unusual files on purpose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bmp {

struct BmpImage {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bits = 24;
  // width x height values, top row first. Up to 8 bits: palette indices. 16 bits: the raw
  // 16-bit word (see Rgb555). 24 bits: 0x00RRGGBB. 32 bits: the whole word, fourth byte
  // included. Other depths: rows of zero bytes.
  std::vector<uint32_t> pixels;
  // 0x00RRGGBB entries, written as given; biClrUsed is their count unless overridden.
  std::vector<uint32_t> palette;
  // Three 32-bit masks written after the header when compression is 3 (BI_BITFIELDS).
  std::vector<uint32_t> masks;
  uint32_t compression = 0;
  bool topDown = false;  // rows stored top-first, height written negative

  // Overrides for damaged files; unset means the correct value.
  std::optional<uint32_t> clrUsed;
  // Bytes of info header written (biSize too): 40, or more as newer tools write, the
  // bytes past the first 40 zero but for the masks, which from 52 bytes on lie inside.
  uint32_t headerSize = 40;
  std::optional<uint32_t> infoSize;   // biSize alone, the header written as headerSize
  std::optional<int32_t> headerWidth;
  std::optional<int32_t> headerHeight;
  std::optional<uint32_t> offBits;
  std::optional<uint16_t> magic;
};

// The file's bytes.
std::vector<uint8_t> EncodeBmp(const BmpImage& image);
// Writes the file at a real path; false when it could not be written.
bool WriteBmpFile(const std::string& path, const BmpImage& image);

// Packs 0x00RRGGBB into the 5-5-5 word of a 16-bit file (low 3 bits of each channel lost).
inline uint32_t Rgb555(uint32_t rgb) {
  return ((rgb >> 19) & 0x1F) << 10 | ((rgb >> 11) & 0x1F) << 5 | ((rgb >> 3) & 0x1F);
}

// A 24-bit picture of the given 0x00RRGGBB pixels (top row first).
BmpImage MakeRgb24(int32_t width, int32_t height, std::vector<uint32_t> pixels);
// An 8-bit grey picture (masks): levels 0..255, top row first, with the grey ramp table.
BmpImage MakeGrey8(int32_t width, int32_t height, std::vector<uint32_t> levels);

}  // namespace bmp
