#include "engine/image/BmpFormat.h"
#include "engine/image/Surface.h"

// Not written yet: every read fails, so a load leaves the picture as it was.
DibHandle Surface::ReadBmp(const char* /*path*/) { return nullptr; }
DibHandle Surface::ReadBmpBytes(std::span<const uint8_t> /*file*/, uint32_t* /*depth*/) {
  return nullptr;
}
int Surface::FromDib(DibHandle dib, uint32_t /*extra*/) { return dib ? 0 : 1; }
