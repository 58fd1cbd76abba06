#include <cstring>

#include "engine/files/DecodeStages.h"

void UnscrambleWords(std::span<uint8_t> block) {
  const uint32_t words = static_cast<uint32_t>(block.size() / 4);
  uint32_t key = InitialScrambleKey(words);
  uint8_t* p = block.data();
  for (uint32_t i = 0; i < words; ++i, p += 4) {
    uint32_t w = (uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24)) ^ key;
    p[0] = static_cast<uint8_t>(w);
    p[1] = static_cast<uint8_t>(w >> 8);
    p[2] = static_cast<uint8_t>(w >> 16);
    p[3] = static_cast<uint8_t>(w >> 24);
    key = RotateLeft32(key, w % kScrambleRotateModulus);
  }
}
