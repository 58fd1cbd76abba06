#include <cstring>

#include "engine/files/DecodeStages.h"

namespace {
constexpr uint32_t kRingMask = 4095;
constexpr uint32_t kRingStart = 0xFEE;
}  // namespace

// The ring is the last 4096 output bytes, so matches copy straight from the output: ring
// position pos holds the byte written d steps ago, d = 1 to 4096. Slots never written
// read zero, as a freshly cleared ring does.
bool DecodeLzss(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const uint32_t n = ReadBigEndian32(in.data());
  // A two-byte match yields at most 18 bytes.
  if (n > kMaxDataSize || uint64_t{n} > (uint64_t{in.size()} - 4) * 9) return false;
  out.assign(n, 0);
  uint8_t* o = out.data();
  const uint8_t* src = in.data();
  const size_t size = in.size();
  size_t i = 4;
  uint32_t k = 0;
  uint32_t flags = 0;
  while (k < n) {
    if ((flags & 0x100u) == 0) {
      if (i >= size) break;
      flags = src[i++] | 0xFF00u;  // the high byte counts the bits left
    }
    if (i >= size) break;
    const bool literal = flags & 1u;
    flags >>= 1;
    if (literal) {
      o[k++] = src[i++];
      continue;
    }
    if (i + 1 >= size) break;
    const uint32_t a = src[i], b = src[i + 1];
    i += 2;
    const uint32_t pos = a | ((b & 0xF0u) << 4);
    uint32_t length = (b & 0x0Fu) + 3;
    if (length > n - k) length = n - k;  // a match never writes past the announced end
    const uint32_t d = ((kRingStart + k - pos - 1) & kRingMask) + 1;
    if (d <= k && d >= length) {
      std::memcpy(o + k, o + k - d, length);
      k += length;
    } else {
      for (uint32_t end = k + length; k < end; ++k) o[k] = k >= d ? o[k - d] : 0;
    }
  }
  return true;
}
