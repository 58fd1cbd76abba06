#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>

#include "engine/files/DecodeStages.h"
#include "platform/LargeBlock.h"

namespace {

// Left uninitialised: every entry is written before it is read.
using Table = platform::LargeBlockPtr<uint32_t>;
Table WalkTable(size_t n) {
  auto* p = static_cast<uint32_t*>(platform::AllocateLargeBlock(n * sizeof(uint32_t)));
  if (!p) throw std::bad_alloc();
  return Table(p);
}

// Each entry holds the next row (24 bits at most) and that row's byte, so a step of the
// walk reads one word.
void PlainWalk(const uint32_t* next, uint32_t primary, uint8_t* o, size_t n) {
  uint32_t p = primary;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t e = next[p];
    o[k] = static_cast<uint8_t>(e);
    p = e >> 8;
  }
}

// One walk of n steps is a chain of loads that each wait on memory. Cut the cycle at
// marked rows (every row that is a multiple of a power of two, and the primary row): the
// pieces between marks are walked many at a time, their loads overlapping, and then
// joined in the order the marks follow each other from the primary row.
void SegmentedWalk(const uint32_t* next, uint32_t primary, uint8_t* o, size_t n) {
  const int shift = std::max(8, static_cast<int>(std::bit_width(n)) - 12);
  const uint32_t mask = (1u << shift) - 1;
  const uint32_t marks = static_cast<uint32_t>((n + mask) >> shift);
  const uint32_t primaryMark = marks;  // the primary row's own piece
  auto markOf = [&](uint32_t row) { return row == primary ? primaryMark : row >> shift; };
  auto isMark = [&](uint32_t row) { return (row & mask) == 0 || row == primary; };

  std::vector<std::vector<uint8_t>> pieces(marks + 1);
  std::vector<uint32_t> following(marks + 1, primaryMark);
  const size_t expected = (n / marks) * 2 + 64;

  constexpr int kLanes = 48;
  uint32_t row[kLanes], piece[kLanes];
  // Pieces to start: the primary row's first, then every mark row but the primary.
  uint32_t toStart = 0;
  auto startNext = [&](uint32_t& r, uint32_t& m) {
    uint32_t id, start;
    do {
      if (toStart > marks) return false;
      id = toStart == 0 ? primaryMark : toStart - 1;
      ++toStart;
      start = id == primaryMark ? primary : id << shift;
    } while (id != primaryMark && start == primary);
    r = start;
    m = id;
    pieces[id].reserve(expected);
    __builtin_prefetch(next + start);
    return true;
  };
  int active = 0;
  while (active < kLanes && startNext(row[active], piece[active])) ++active;
  while (active > 0) {
    for (int j = 0; j < active;) {
      const uint32_t e = next[row[j]];
      pieces[piece[j]].push_back(static_cast<uint8_t>(e));
      const uint32_t r = e >> 8;
      if (isMark(r)) {
        following[piece[j]] = markOf(r);
        if (!startNext(row[j], piece[j])) {
          --active;
          row[j] = row[active];
          piece[j] = piece[active];
          continue;
        }
      } else {
        row[j] = r;
        __builtin_prefetch(next + r);
      }
      ++j;
    }
  }
  // Join the pieces from the primary row's on. A damaged table may hold several cycles;
  // the plain walk would then go round the primary row's cycle again, and so does this.
  size_t k = 0;
  uint32_t m = primaryMark;
  do {
    const std::vector<uint8_t>& p = pieces[m];
    const size_t take = std::min(p.size(), n - k);
    std::copy_n(p.data(), take, o + k);
    k += take;
    m = following[m];
  } while (k < n && m != primaryMark);
  for (const size_t cycle = k; k < n; ++k) o[k] = o[k - cycle];
}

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
  static_assert(kMaxBwtBlock <= (1u << 24));
  auto next = WalkTable(n);
  for (size_t i = n; i-- > 0;) next[--count[last[i]]] = static_cast<uint32_t>(i) << 8 | last[i];
  // Small blocks fit the cache, where the plain walk is quicker than cutting it up.
  if (n < (1u << 16))
    PlainWalk(next.get(), primary, out.data(), n);
  else
    SegmentedWalk(next.get(), primary, out.data(), n);
  return true;
}
