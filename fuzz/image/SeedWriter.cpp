// Writes a starting corpus for the BMP fuzzer: one small file of every depth, each also
// with the longer info header newer tools write.
#include <cstdio>
#include <string>

#include "tools/bmp/BmpWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int n = 0;
  for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    bmp::BmpImage im;
    im.width = 5;
    im.height = 3;
    im.bits = bits;
    for (int i = 0; i < 15; ++i) im.pixels.push_back(uint32_t(i * 0x01030507));
    if (bits <= 8) {
      for (uint32_t i = 0; i < (1u << bits) && i < 16; ++i) im.palette.push_back(i * 0x111111);
      for (uint32_t& p : im.pixels) p %= uint32_t(im.palette.size());
    }
    if (bits == 16 || bits == 32) {
      bmp::BmpImage masked = im;
      masked.compression = 3;
      masked.masks = {0x7C00, 0x03E0, 0x001F};
      bmp::WriteBmpFile(dir + "/seed" + std::to_string(n++) + ".bmp", masked);
    }
    if (!bmp::WriteBmpFile(dir + "/seed" + std::to_string(n++) + ".bmp", im)) return 1;
    im.headerSize = 124;
    if (!bmp::WriteBmpFile(dir + "/seed" + std::to_string(n++) + ".bmp", im)) return 1;
  }
  return 0;
}
