// Every encoder against its decoder: what goes in must come out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/files/DecodeStages.h"
#include "tools/pack/StageEncoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t bits[] = {kPackScrambled, kPackRecency, kPackRange, kPackLzss, kPackBwt};
  uint32_t flags = 0;
  // The low five bits of the first byte choose the stages, so 0x05 picks kPackScrambled and
  // kPackRange. The upper three bits are ignored.
  for (int b = 0; b < 5; ++b)
    if (data[0] & (1u << b)) flags |= bits[b];
  std::vector<uint8_t> plain(data + 1, data + size);
  auto stored = EncodeStages(flags, plain);
  if (!stored) return 0;
  // Decoding works in place, so the comparison must come after it.
  if (!RunDecodeStages(flags, *stored) || *stored != plain) std::abort();
  return 0;
}
