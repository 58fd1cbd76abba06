// BMP files to packed DIBs, and packed DIBs to 32-bit pixels. Every size is worked out in
// 64 bits and every read is bounded by the file and by the block it fills.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/image/BmpFormat.h"
#include "engine/image/Surface.h"
#include "platform/Files.h"

namespace {

constexpr size_t kMaxPath = 260;  // including the terminating zero

bool IsConvertedDepth(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

uint64_t RowBytes(uint64_t bits, uint64_t width) { return (bits * width + 31) / 32 * 4; }

void CopyBounded(std::span<const uint8_t> file, uint64_t from, uint64_t count,
                 std::vector<uint8_t>& block, uint64_t to) {
  if (from >= file.size() || to >= block.size()) return;
  count = std::min({count, uint64_t(file.size()) - from, uint64_t(block.size()) - to});
  std::memcpy(block.data() + to, file.data() + from, size_t(count));
}

}  // namespace

DibHandle Surface::ReadBmp(const char* path) {
  if (!path) return nullptr;
  std::string full;
  if (path[0] != '\0' && path[1] == ':') {
    full = path;
  } else {
    full = platform::CurrentDirectory() + "\\" + path;
  }
  // The limit holds for the part of the path the game builds, below its folder.
  if (platform::PathBelowGameFolder(full).size() >= kMaxPath) return nullptr;
  MemoryFile file;
  if (file.Load(full) != kLoadOk || !file.GetData()) return nullptr;
  return ReadBmpBytes(std::span<const uint8_t>(file.GetData(), file.GetSize()), &bmpDepth_);
}

DibHandle Surface::ReadBmpBytes(std::span<const uint8_t> file, uint32_t* depth) {
  if (file.size() < kBmpHeadersSize) return nullptr;
  BitmapFileHeader fh;
  BitmapInfoHeader ih;
  std::memcpy(&fh, file.data(), sizeof fh);
  std::memcpy(&ih, file.data() + sizeof fh, sizeof ih);
  if (fh.bfType != kBmpMagic) return nullptr;

  const uint32_t bits = ih.biBitCount;
  if (depth) *depth = bits;
  // What the converter cannot read is refused here, before any size is trusted: rows
  // stored top-down, empty or oversized pictures, and compressed rows.
  if (ih.biWidth <= 0 || ih.biHeight <= 0 || ih.biWidth > kBmpMaxDimension ||
      ih.biHeight > kBmpMaxDimension)
    return nullptr;
  const bool bitfields = ih.biCompression == kBiBitfields;
  if (ih.biCompression != kBiRgb && !(bitfields && (bits == 16 || bits == 32))) return nullptr;

  const uint64_t table = bits < 16 ? uint64_t{4} << bits : (bitfields ? 12 : 0);
  uint64_t readSize = ih.biClrUsed != 0 ? uint64_t{4} * ih.biClrUsed : table;
  if (bitfields) readSize += 12;
  // A depth the converter refuses needs only the header: it never reaches the pixels.
  const uint64_t pixels =
      IsConvertedDepth(bits) ? RowBytes(bits, uint64_t(ih.biWidth)) * uint64_t(ih.biHeight) : 0;

  auto dib = std::make_unique<PackedDib>();
  dib->bytes.assign(size_t(sizeof ih + table + pixels + 4), 0);
  // The first 40 bytes of the header are the ones read. The colour table follows the
  // header's own size, which common tools make longer than 40 for palette pictures; the
  // masks of a header of 52 bytes or more lie inside it, behind those 40. A size below
  // 40 is read as 40. A table longer than the full one only ever reached into the pixel
  // rows, which the rows themselves overwrite, so it is cut to the full table.
  const uint64_t headerEnd = sizeof fh + uint64_t{std::max<uint32_t>(ih.biSize, sizeof ih)};
  const uint64_t tableAt = bitfields && ih.biSize >= kBmpMasksInHeaderSize ? kBmpHeadersSize : headerEnd;
  CopyBounded(file, sizeof fh, sizeof ih, dib->bytes, 0);
  CopyBounded(file, tableAt, std::min(readSize, table), dib->bytes, sizeof ih);
  CopyBounded(file, fh.bfOffBits, pixels, dib->bytes, sizeof ih + table);

  BitmapInfoHeader out;
  std::memcpy(&out, dib->bytes.data(), sizeof out);
  out.biSize = sizeof out;
  out.biClrUsed = 0;
  out.biClrImportant = 0;
  std::memcpy(dib->bytes.data(), &out, sizeof out);
  return dib;
}

int Surface::FromDib(DibHandle dib, uint32_t /*extra*/) {
  if (!dib) return 1;
  const std::vector<uint8_t>& b = dib->bytes;
  if (b.size() < sizeof(BitmapInfoHeader)) return 0;
  BitmapInfoHeader ih;
  std::memcpy(&ih, b.data(), sizeof ih);
  if (ih.biWidth <= 0 || ih.biHeight <= 0 || ih.biWidth > kBmpMaxDimension ||
      ih.biHeight > kBmpMaxDimension)
    return 0;
  const int32_t width = ih.biWidth, height = ih.biHeight;
  Resize(width, height);
  const uint32_t bits = ih.biBitCount;
  if (!IsConvertedDepth(bits) || !HasPixels()) return 0;

  const bool bitfields = ih.biCompression == kBiBitfields;
  const uint64_t entries = ih.biClrUsed != 0 ? ih.biClrUsed : (uint64_t{1} << bits);
  const uint64_t start = bits <= 8 ? 40 + 4 * entries : 40 + 4 * uint64_t(ih.biClrUsed) + (bitfields ? 12 : 0);
  const uint64_t stride = RowBytes(bits, uint64_t(width));
  // Only a block this reader made is certain to hold all it names; check any other.
  if (start + stride * uint64_t(height) > b.size()) return 0;
  if (bits <= 8 && 40 + (uint64_t{4} << bits) > b.size()) return 0;

  const uint8_t* palette = b.data() + 40;
  auto entry = [palette](uint32_t i) {
    const uint8_t* e = palette + 4 * size_t(i);
    return uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16;
  };
  for (int32_t y = 0; y < height; ++y) {
    // The DIB's bottom row is the picture's top row.
    const uint8_t* src = b.data() + start + stride * uint64_t(height - 1 - y);
    uint32_t* dst = Row(y);
    switch (bits) {
      case 1:
        for (int32_t x = 0; x < width; ++x) dst[x] = entry((src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        for (int32_t x = 0; x < width; ++x) dst[x] = entry((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
      case 8:
        for (int32_t x = 0; x < width; ++x) dst[x] = entry(src[x]);
        break;
      case 16:
        for (int32_t x = 0; x < width; ++x) {
          const uint32_t v = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
          dst[x] = (v & 0x1F) << 3 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 19;
        }
        break;
      case 24:
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = src + 3 * x;
          dst[x] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        }
        break;
      case 32:
        std::memcpy(dst, src, size_t(width) * 4);
        break;
    }
  }
  return 1;
}
