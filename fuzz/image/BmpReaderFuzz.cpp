// Any bytes as a BMP file: read, convert, then draw the picture so that its rows are
// walked by a blit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/image/BmpFormat.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/SurfaceGeneric.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pictures up to the reader's 16384 x 16384 are fine but slow to fill; the fuzzer
  // spends its time on smaller ones.
  if (size >= kBmpHeadersSize) {
    BitmapInfoHeader ih;
    std::memcpy(&ih, data + sizeof(BitmapFileHeader), sizeof ih);
    if (int64_t(ih.biWidth) * int64_t(ih.biHeight) > (int64_t{1} << 18)) return 0;
  }
  static ImageHandle* screen = [] {
    auto* h = new ImageHandle();
    h->GetSurface()->Create(64, 48);
    return h;
  }();
  ImageHandle picture;
  uint32_t depth = 0;
  DibHandle dib = Surface::ReadBmpBytes(std::span<const uint8_t>(data, size), &depth);
  if (!dib) return 0;
  if (picture.GetSurface()->FromDib(std::move(dib), 0) != 0) {
    const Size half{picture.GetWidth() / 2 + 1, picture.GetHeight() / 2 + 1};
    screen->GetSurface()->BltAlpha(&picture, -3, -2, nullptr, nullptr, nullptr);
    screen->GetSurface()->BltKeyed(&picture, 5, 5, nullptr, &half, nullptr);
  }
  return 0;
}
