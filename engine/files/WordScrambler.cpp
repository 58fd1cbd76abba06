/*
 * Decodes a block in place, front to back, since each decoded word sets the key's rotation for the
 * next; trailing bytes short of a word stay unchanged.
 */
#include <cstring>

#include "engine/files/DecodeStages.h"
#include "engine/files/LittleEndian.h"

void UnscrambleWords(std::span<uint8_t> block) {
  const uint32_t words = static_cast<uint32_t>(block.size() / 4);
  uint32_t key = InitialScrambleKey(words);
  uint8_t* p = block.data();
  for (uint32_t i = 0; i < words; ++i, p += 4) {
    const uint32_t w = LoadLittleEndian32(p) ^ key;
    StoreLittleEndian32(p, w);
    key = RotateLeft32(key, w % kScrambleRotateModulus);
  }
}
