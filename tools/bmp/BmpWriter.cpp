/*
 * Turns a BmpImage into the bytes of a BMP file. EncodeBmp first packs the rows through EncodeRow,
 * then works out the pixel offset, and then appends file header, info header, masks, palette and
 * rows in that order. The overrides change only what the headers claim and where the pixels start,
 * while the rows still follow the real width, height and depth.
 */
#include "tools/bmp/BmpWriter.h"

#include <algorithm>
#include <fstream>

#include "engine/files/LittleEndian.h"

namespace bmp {
namespace {

std::vector<uint8_t> EncodeRow(const BmpImage& im, int32_t y) {
  // BMP rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, which gives
  // 12 bytes.
  const size_t stride = (size_t(im.bits) * size_t(im.width) + 31) / 32 * 4;
  std::vector<uint8_t> row(stride, 0);
  const size_t base = size_t(y) * size_t(im.width);
  auto value = [&](int32_t x) {
    const size_t i = base + size_t(x);
    // A pixel list shorter than the picture is filled up with zeros.
    return i < im.pixels.size() ? im.pixels[i] : 0u;
  };
  for (int32_t x = 0; x < im.width; ++x) {
    const uint32_t v = value(x);
    switch (im.bits) {
      case 1:
      case 2:
      case 4: {
        const size_t bit = size_t(x) * im.bits;
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0,
        // sharing one byte.
        const unsigned shift = unsigned(8 - im.bits - bit % 8);
        row[bit / 8] |= uint8_t((v & ((1u << im.bits) - 1)) << shift);
        break;
      }
      case 8:
        row[size_t(x)] = uint8_t(v);
        break;
      case 16:
        row[2 * size_t(x)] = uint8_t(v);
        row[2 * size_t(x) + 1] = uint8_t(v >> 8);
        break;
      case 24:
        row[3 * size_t(x)] = uint8_t(v);
        row[3 * size_t(x) + 1] = uint8_t(v >> 8);
        row[3 * size_t(x) + 2] = uint8_t(v >> 16);
        break;
      case 32:
        for (int k = 0; k < 4; ++k) row[4 * size_t(x) + size_t(k)] = uint8_t(v >> (8 * k));
        break;
      default:
        break;
    }
  }
  return row;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const BmpImage& im) {
  std::vector<uint8_t> rows;
  for (int32_t i = 0; i < im.height; ++i) {
    // Bottom-up files start with the picture's bottom row.
    const int32_t y = im.topDown ? i : im.height - 1 - i;
    const std::vector<uint8_t> row = EncodeRow(im, y);
    rows.insert(rows.end(), row.begin(), row.end());
  }
  const bool bitfields = im.compression == 3;
  const uint32_t extra = uint32_t(im.palette.size() * 4) + (bitfields ? uint32_t(im.masks.size() * 4) : 0);
  const uint32_t header = std::max<uint32_t>(im.headerSize, 40);
  const bool masksInside = bitfields && header >= 52;
  // Masks inside the header are already counted in its size, so they are taken off again. With
  // three masks, a 40-byte header gives 14 + 40 + 12 = 66, and a 56-byte one gives 14 + 56 = 70.
  const uint32_t offBits = im.offBits.value_or(14 + header + extra - (masksInside ? uint32_t(im.masks.size() * 4) : 0));

  std::vector<uint8_t> out;
  AppendLittleEndian16(out, im.magic.value_or(0x4D42));
  AppendLittleEndian32(out, uint32_t(offBits + rows.size()));
  AppendLittleEndian32(out, 0);  // reserved
  AppendLittleEndian32(out, offBits);
  AppendLittleEndian32(out, im.infoSize.value_or(header));
  AppendLittleEndian32(out, uint32_t(im.headerWidth.value_or(im.width)));
  AppendLittleEndian32(out, uint32_t(im.headerHeight.value_or(im.topDown ? -im.height : im.height)));
  AppendLittleEndian16(out, 1);  // planes
  AppendLittleEndian16(out, im.bits);
  AppendLittleEndian32(out, im.compression);
  AppendLittleEndian32(out, uint32_t(rows.size()));
  AppendLittleEndian32(out, 2835);  // 72 dpi
  AppendLittleEndian32(out, 2835);
  AppendLittleEndian32(out, im.clrUsed.value_or(uint32_t(im.palette.size())));
  AppendLittleEndian32(out, 0);
  // Exactly 54 bytes are out by now, so this is 14 + header, the end of the info header.
  const size_t headerEnd = out.size() - 40 + header;
  if (masksInside)
    for (uint32_t m : im.masks) AppendLittleEndian32(out, m);
  // Pads a long header with zeros: at 56 bytes, three masks reach byte 66 and four zeros follow.
  if (out.size() < headerEnd) out.resize(headerEnd, 0);
  if (bitfields && !masksInside)
    for (uint32_t m : im.masks) AppendLittleEndian32(out, m);
  // Little-endian order stores an entry as blue, green, red and a zero byte.
  for (uint32_t c : im.palette) AppendLittleEndian32(out, c & 0x00FFFFFF);
  // An offset past the tables leaves a gap of zeros; one inside them is kept as asked.
  if (out.size() < offBits) out.resize(offBits, 0);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

bool WriteBmpFile(const std::string& path, const BmpImage& image) {
  const std::vector<uint8_t> bytes = EncodeBmp(image);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing before the test lets a failure to flush the last bytes count as well.
  f.close();
  return bool(f);
}

BmpImage MakeRgb24(int32_t width, int32_t height, std::vector<uint32_t> pixels) {
  BmpImage im;
  im.width = width;
  im.height = height;
  im.bits = 24;
  im.pixels = std::move(pixels);
  return im;
}

BmpImage MakeGrey8(int32_t width, int32_t height, std::vector<uint32_t> levels) {
  BmpImage im;
  im.width = width;
  im.height = height;
  im.bits = 8;
  im.pixels = std::move(levels);
  // Entry g is the grey of level g, so a pixel's index is its brightness: 128 becomes 0x808080.
  for (uint32_t g = 0; g < 256; ++g) im.palette.push_back(g << 16 | g << 8 | g);
  return im;
}

}  // namespace bmp
