#include <array>

#include "engine/files/DecodeStages.h"

bool DecodeInverseBwt(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const size_t n = in.size() - 4;
  if (n > kMaxBwtBlock) return false;
  const uint32_t primary = ReadBigEndian32(in.data() + n);
  out.assign(n, 0);
  if (n == 0) return true;
  if (primary >= n) return false;
  const uint8_t* last = in.data();
  std::array<uint32_t, 256> count{};
  for (size_t i = 0; i < n; ++i) ++count[last[i]];
  uint32_t running = 0;
  for (uint32_t& c : count) c = (running += c);
  std::vector<uint32_t> next(n);
  for (size_t i = n; i-- > 0;) next[--count[last[i]]] = static_cast<uint32_t>(i);
  uint32_t p = next[primary];
  uint8_t* o = out.data();
  for (size_t k = 0; k < n; ++k) {
    o[k] = last[p];
    p = next[p];
  }
  return true;
}
