#include <array>
#include <memory>

#include "engine/files/DecodeStages.h"

namespace {

// Left uninitialised: every entry is written before it is read.
std::unique_ptr<uint32_t[]> WalkTable(size_t n) { return std::unique_ptr<uint32_t[]>(new uint32_t[n]); }

}  // namespace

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
  // Each entry holds the next row (23 bits at most) and that row's byte.
  static_assert(kMaxBwtBlock <= (1u << 24));
  auto next = WalkTable(n);
  for (size_t i = n; i-- > 0;) next[--count[last[i]]] = static_cast<uint32_t>(i) << 8 | last[i];
  // The walk is one chain of dependent loads over the whole table. Composing the table
  // with itself first has loads that do not wait on each other (and rows of one bucket
  // follow each other), so the walk then takes an eighth of the steps, eight bytes at a
  // time. Four steps first:
  auto jump = WalkTable(n);
  auto bytes = WalkTable(n);
  for (size_t p = 0; p < n; ++p) {
    const uint32_t e1 = next[p], e2 = next[e1 >> 8], e3 = next[e2 >> 8], e4 = next[e3 >> 8];
    jump[p] = e4 >> 8;
    bytes[p] = (e1 & 0xFF) | (e2 & 0xFF) << 8 | (e3 & 0xFF) << 16 | (e4 & 0xFF) << 24;
  }
  // Then eight, from the four-step table. The high four bytes reuse the first table.
  auto jump8 = WalkTable(n);
  uint32_t* high = next.get();
  for (size_t p = 0; p < n; ++p) {
    const uint32_t q = jump[p];
    jump8[p] = jump[q];
    high[p] = bytes[q];
  }
  jump.reset();
  uint8_t* o = out.data();
  uint32_t p = primary;
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    const uint64_t w = bytes[p] | uint64_t{high[p]} << 32;
    for (int b = 0; b < 8; ++b) o[k + b] = static_cast<uint8_t>(w >> (8 * b));
    p = jump8[p];
  }
  for (uint64_t w = bytes[p] | uint64_t{high[p]} << 32; k < n; ++k, w >>= 8) o[k] = static_cast<uint8_t>(w);
  return true;
}
