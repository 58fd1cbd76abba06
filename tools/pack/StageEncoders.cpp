/*
 * Turns plain bytes into the form the decoding stages read. EncodeStages passes a block through
 * the selected encoders, each taking the previous one's whole output, in the order block sort,
 * LZSS, range coder, recency coder, word scramble. Every encoder but the scramble adds a 32-bit
 * big-endian number: the input length in front, or for the block sort the primary row at the end.
 * The scramble works in place and keeps the size.
 */
#include "tools/pack/StageEncoders.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/files/DecodeStages.h"
#include "engine/files/LittleEndian.h"
#include "engine/files/RangeModel.h"

namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Packs bits into bytes, highest bit first, and appends each full byte to the caller's vector.
// Whatever belongs before the bits must be in the vector already, and Finish must be called, or
// the last 1 to 7 bits are lost.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1u));
      if (++used_ == 8) Flush();
    }
  }
  void Finish() {
    if (used_ == 0) return;
    // Pads with zeros on the right: the bits 101 alone become 0xA0.
    current_ = static_cast<uint8_t>(current_ << (8 - used_));
    Flush();
  }

 private:
  void Flush() {
    out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }
  std::vector<uint8_t>& out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

}  // namespace

void ScrambleWords(std::span<uint8_t> block) {
  // Up to three bytes after the last full word stay as they are: a block of 10 bytes has 2 words,
  // and its last 2 bytes are untouched.
  const uint32_t words = static_cast<uint32_t>(block.size() / 4);
  uint32_t key = InitialScrambleKey(words);
  uint8_t* p = block.data();
  for (uint32_t i = 0; i < words; ++i, p += 4) {
    const uint32_t plain = LoadLittleEndian32(p);
    StoreLittleEndian32(p, plain ^ key);
    // The next key depends on the plain word, so that word is loaded before it is overwritten. A
    // decoder has to recover each word before it can form the next key.
    key = RotateLeft32(key, plain % kScrambleRotateModulus);
  }
}

std::vector<uint8_t> EncodeRecency(std::span<const uint8_t> in) {
  std::vector<uint8_t> out;
  PutBigEndian32(out, static_cast<uint32_t>(in.size()));
  BitWriter bits(out);
  // The last distinct bytes seen, newest first; the first `used` places are valid.
  uint8_t recent[15];
  int used = 0;
  for (uint8_t byte : in) {
    int found = -1;
    for (int i = 0; i < used; ++i)
      if (recent[i] == byte) {
        found = i;
        break;
      }
    if (found >= 0) {
      const uint32_t place = static_cast<uint32_t>(found) + 1;
      // Width is the position of the highest set bit. That many zeros announce the length of the
      // number: place 5 has width 2 and is written as 1, 00, 101. Place 15 takes 8 bits, still
      // fewer than the 9 of a byte that is not in the list.
      int width = 0;
      while ((place >> (width + 1)) != 0) ++width;
      bits.Put(1, 1);
      bits.Put(0, width);
      bits.Put(place, width + 1);
    } else {
      bits.Put(0, 1);
      bits.Put(byte, 8);
      if (used < 15) ++used;
      // Points at the slot the shift below may overwrite: a new one while the list grows, the
      // oldest byte once it holds 15.
      found = used - 1;
    }
    std::memmove(recent + 1, recent, static_cast<size_t>(found));
    recent[0] = byte;
  }
  bits.Finish();
  return out;
}

// Codes each byte as a slice of the interval from low to low + range, sized by the model's current
// frequency for it. The model is updated after the symbol is coded, so a decoder that does the
// same stays in step.
std::vector<uint8_t> EncodeRange(std::span<const uint8_t> in) {
  std::vector<uint8_t> out;
  PutBigEndian32(out, static_cast<uint32_t>(in.size()));
  RangeModel model;
  uint32_t low = 0, range = 0xFFFFFFFFu;
  auto encode = [&](int s) {
    const uint32_t r = range / model.Total();
    low += model.Low(s) * r;
    range = model.Frequency(s) * r;
    model.Update(s);
    // While both ends of the interval share their top byte, later symbols cannot change it, so it
    // can go out.
    while (((low ^ (low + range)) >> 24) == 0) {
      out.push_back(static_cast<uint8_t>(low >> 24));
      low <<= 8;
      range <<= 8;
    }
    while (range < 0x10000u) {
      // The interval is small but straddles a change of the top byte. Cutting it off at that
      // boundary means no carry can reach bytes already written. With low 0x12FFF000 and range
      // 0x2000, only 0x1000 is left below 0x13000000; scaled by the shift, the range becomes
      // 0x100000.
      range = 0x1000000u - (low & 0xFFFFu) * 256;
      out.push_back(static_cast<uint8_t>(low >> 24));
      low <<= 8;
    }
  };
  for (uint8_t byte : in) encode(byte);
  encode(kRangeEndSymbol);
  // All four bytes of low are needed to place the decoder inside the final interval.
  PutBigEndian32(out, low);
  return out;
}

// Greedy matching over hash chains: head holds the newest position for a hash, and prev links each
// position to the one before it. A match takes two bytes, 12 bits of ring position and 4 bits of
// length - 3, which sets the limits 4095 and 18.
std::vector<uint8_t> EncodeLzss(std::span<const uint8_t> in) {
  constexpr size_t kMaxDistance = 4095, kMinMatch = 3, kMaxMatch = 18, kChainDepth = 48;
  const size_t n = in.size();
  std::vector<uint8_t> out;
  out.reserve(n + n / 8 + 16);
  PutBigEndian32(out, static_cast<uint32_t>(n));
  std::vector<int32_t> head(1 << 16, -1), prev(n, -1);
  auto hash = [&](size_t i) { return ((in[i] << 8) ^ (in[i + 1] << 4) ^ in[i + 2]) & 0xFFFF; };
  auto insert = [&](size_t i) {
    // The hash reads three bytes, so the last two positions of the input are never entered.
    if (i + kMinMatch > n) return;
    const int h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int32_t>(i);
  };
  size_t flagAt = 0;
  // Starts full so that the first item opens a flag byte. Each flag byte serves the next 8 items,
  // lowest bit first, with a set bit for a literal, and must be pushed before the bytes of its
  // items.
  int items = 8;
  auto item = [&](bool literal) {
    if (items == 8) {
      flagAt = out.size();
      out.push_back(0);
      items = 0;
    }
    if (literal) out[flagAt] |= static_cast<uint8_t>(1u << items);
    ++items;
  };
  size_t i = 0;
  while (i < n) {
    size_t bestLength = 0, bestFrom = 0;
    if (i + kMinMatch <= n) {
      const size_t limit = std::min(kMaxMatch, n - i);
      int32_t candidate = head[hash(i)];
      for (size_t depth = 0; candidate >= 0 && depth < kChainDepth; ++depth, candidate = prev[candidate]) {
        const size_t from = static_cast<size_t>(candidate);
        // Chains run from new to old, so every later candidate would be farther away still.
        if (i - from > kMaxDistance) break;
        size_t length = 0;
        while (length < limit && in[from + length] == in[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestFrom = from;
          if (length == limit) break;
        }
      }
    }
    if (bestLength >= kMinMatch) {
      item(false);
      // Input position 0 sits at ring position 0xFEE. A match of 5 from there is written as 0xEE,
      // 0xF2.
      const uint32_t ring = static_cast<uint32_t>((0xFEE + bestFrom) & 0xFFF);
      out.push_back(static_cast<uint8_t>(ring & 0xFF));
      out.push_back(static_cast<uint8_t>(((ring >> 4) & 0xF0) | (bestLength - kMinMatch)));
      // Enters the skipped positions too, so that later matches can start inside this one.
      for (size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      item(true);
      out.push_back(in[i]);
      insert(i);
      ++i;
    }
  }
  return out;
}

// Outputs the last column of the sorted rotations, then the row of the unrotated input. "banana"
// gives "nnbaaa" and row 3.
std::optional<std::vector<uint8_t>> EncodeBwt(std::span<const uint8_t> in) {
  const size_t n = in.size();
  if (n > kMaxBwtBlock) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(n + 4);
  if (n == 0) {
    PutBigEndian32(out, 0);
    return out;
  }
  // Sorts the rotations by doubling the compared prefix until every class is settled.
  std::vector<uint32_t> order(n), rank(n), next(n), second(n);
  {
    std::array<uint32_t, 257> count{};
    for (uint8_t c : in) ++count[c + 1];
    for (int v = 0; v < 256; ++v) count[v + 1] += count[v];
    for (size_t i = 0; i < n; ++i) order[count[in[i]]++] = static_cast<uint32_t>(i);
  }
  // Equal first bytes share a rank: in "banana" a, b and n get 0, 1 and 2. The highest rank
  // becomes a count of classes after the loop.
  uint32_t classes = 0;
  for (size_t j = 0; j < n; ++j) {
    if (j > 0 && in[order[j]] != in[order[j - 1]]) ++classes;
    rank[order[j]] = classes;
  }
  ++classes;
  std::vector<uint32_t> count;
  for (size_t k = 1; k < n && classes < n; k *= 2) {
    // Order is already sorted by the first k bytes. Stepping each start back by k lists the
    // rotations sorted by their second half, and the stable counting sort below then orders them
    // by the first half.
    for (size_t j = 0; j < n; ++j) second[j] = static_cast<uint32_t>(order[j] >= k ? order[j] - k : order[j] + n - k);
    count.assign(classes + 1, 0);
    for (size_t j = 0; j < n; ++j) ++count[rank[second[j]] + 1];
    for (uint32_t c = 0; c < classes; ++c) count[c + 1] += count[c];
    for (size_t j = 0; j < n; ++j) order[count[rank[second[j]]]++] = second[j];
    uint32_t fresh = 0;
    next[order[0]] = 0;
    for (size_t j = 1; j < n; ++j) {
      const uint32_t a = order[j], b = order[j - 1];
      const size_t ak = a + k < n ? a + k : a + k - n, bk = b + k < n ? b + k : b + k - n;
      if (rank[a] != rank[b] || rank[ak] != rank[bk]) ++fresh;
      next[a] = fresh;
    }
    ++fresh;
    rank.swap(next);
    // Happens with periodic input such as "abab", whose equal rotations never separate. Their
    // order does not matter, because equal rotations end in the same byte.
    if (fresh == classes) break;  // doubling no longer separates anything
    classes = fresh;
  }
  uint32_t primary = 0;
  for (size_t j = 0; j < n; ++j) {
    out.push_back(in[(order[j] + n - 1) % n]);
    if (order[j] == 0) primary = static_cast<uint32_t>(j);
  }
  PutBigEndian32(out, primary);
  return out;
}

// Nullopt comes only from the block sort, which runs first, so its limit applies to the size of
// the plain data.
std::optional<std::vector<uint8_t>> EncodeStages(uint32_t flags, std::span<const uint8_t> data) {
  std::vector<uint8_t> block(data.begin(), data.end());
  if ((flags & kPackStageMask) == 0) return block;
  if (flags & kPackBwt) {
    auto transformed = EncodeBwt(block);
    if (!transformed) return std::nullopt;
    block = std::move(*transformed);
  }
  if (flags & kPackLzss) block = EncodeLzss(block);
  if (flags & kPackRange) block = EncodeRange(block);
  if (flags & kPackRecency) block = EncodeRecency(block);
  if (flags & kPackScrambled) ScrambleWords(block);
  return block;
}
