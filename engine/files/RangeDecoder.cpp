#include "engine/files/DecodeStages.h"
#include "engine/files/RangeModel.h"

bool DecodeRange(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const uint32_t n = ReadBigEndian32(in.data());
  // A symbol costs at least ~1/180 bit while the total stays below 65536.
  if (n > kMaxDataSize || uint64_t{n} > uint64_t{in.size()} * 2048 + 65536) return false;
  out.assign(n, 0);
  size_t next = 4;
  // Decoding stops where it would need a byte past the end: the bytes decoded so far came
  // from the input alone, and the rest stays zero.
  bool ended = false;
  auto byte = [&]() -> uint32_t {
    if (next < in.size()) return in[next++];
    ended = true;
    return 0;
  };
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) code = (code << 8) | byte();
  if (ended) return true;
  uint32_t low = 0, range = 0xFFFFFFFFu;
  RangeModel model;
  for (uint32_t k = 0; k < n;) {
    const uint32_t r = range / model.Total();
    if (r == 0) return false;
    const uint32_t v = (code - low) / r;
    uint32_t symbolLow = 0;
    const int s = model.Find(v, &symbolLow);
    if (s < 0 || s == kRangeEndSymbol) break;
    out[k++] = static_cast<uint8_t>(s);
    low += symbolLow * r;
    range = model.Frequency(s) * r;
    model.Update(s);
    while (((low ^ (low + range)) >> 24) == 0) {
      low <<= 8;
      range <<= 8;
      code = (code << 8) | byte();
    }
    while (range < 0x10000u) {
      range = 0x1000000u - (low & 0xFFFFu) * 256;
      code = (code << 8) | byte();
      low <<= 8;
    }
    if (ended) break;
  }
  return true;
}
