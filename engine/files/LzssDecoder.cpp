#include <array>

#include "engine/files/DecodeStages.h"

namespace {
constexpr uint32_t kRingSize = 4096;
constexpr uint32_t kRingStart = 0xFEE;
}  // namespace

bool DecodeLzss(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const uint32_t n = ReadBigEndian32(in.data());
  // A two-byte match yields at most 18 bytes.
  if (n > kMaxDataSize || uint64_t{n} > (uint64_t{in.size()} - 4) * 9) return false;
  out.assign(n, 0);
  std::array<uint8_t, kRingSize> ring{};
  uint32_t w = kRingStart;
  size_t i = 4;
  uint32_t k = 0;
  uint32_t flags = 0;
  int flagBits = 0;
  while (k < n) {
    if (flagBits == 0) {
      if (i >= in.size()) break;
      flags = in[i++];
      flagBits = 8;
    }
    if (i >= in.size()) break;
    const bool literal = flags & 1u;
    flags >>= 1;
    --flagBits;
    if (literal) {
      const uint8_t c = in[i++];
      out[k++] = c;
      ring[w] = c;
      w = (w + 1) & (kRingSize - 1);
      continue;
    }
    if (i + 1 >= in.size()) break;
    const uint32_t a = in[i], b = in[i + 1];
    i += 2;
    const uint32_t pos = a | ((b & 0xF0u) << 4);
    uint32_t length = (b & 0x0Fu) + 3;
    if (length > n - k) length = n - k;  // a match never writes past the announced end
    for (uint32_t j = 0; j < length; ++j) {
      const uint8_t c = ring[(pos + j) & (kRingSize - 1)];
      out[k++] = c;
      ring[w] = c;
      w = (w + 1) & (kRingSize - 1);
    }
  }
  return true;
}
