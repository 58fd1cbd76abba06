// One decoding stage over arbitrary bytes (FUZZ_STAGE picks which); 0 runs the whole
// chain with the flags taken from the first four bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/files/DecodeStages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
#if FUZZ_STAGE == 1
  std::vector<uint8_t> block(data, data + size);
  UnscrambleWords(block);
#elif FUZZ_STAGE == 2
  DecodeRecency({data, size}, out);
#elif FUZZ_STAGE == 3
  DecodeRange({data, size}, out);
#elif FUZZ_STAGE == 4
  DecodeLzss({data, size}, out);
#elif FUZZ_STAGE == 5
  DecodeInverseBwt({data, size}, out);
#else
  if (size < 4) return 0;
  uint32_t flags;
  std::memcpy(&flags, data, 4);
  std::vector<uint8_t> block(data + 4, data + size);
  RunDecodeStages(flags, block);
#endif
  return 0;
}
