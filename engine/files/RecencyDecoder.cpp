#include <cstring>

#include "engine/files/DecodeStages.h"

namespace {

// Most significant bit first; reading past the end reports it instead of reading on.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes), left_(uint64_t{bytes.size()} * 8) {}
  bool Bit(uint32_t& bit) {
    if (left_ == 0) return false;
    --left_;
    bit = (bytes_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
    ++pos_;
    return true;
  }
  bool Bits(int n, uint32_t& value) {
    if (left_ < static_cast<uint64_t>(n)) return false;
    value = 0;
    for (int i = 0; i < n; ++i) {
      uint32_t b = 0;
      Bit(b);
      value = (value << 1) | b;
    }
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t left_;
  uint64_t pos_ = 0;
};

constexpr int kRecencyPlaces = 15;

}  // namespace

bool DecodeRecency(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const uint32_t n = ReadBigEndian32(in.data());
  const std::span<const uint8_t> stream = in.subspan(4);
  // Every byte costs at least two bits (a flag and a one-bit code).
  if (n > kMaxDataSize || uint64_t{n} > uint64_t{stream.size()} * 8 / 2) return false;
  out.assign(n, 0);
  BitReader bits(stream);
  uint8_t recent[kRecencyPlaces];  // recent[0] has place 1
  int used = 0;
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t flag;
    if (!bits.Bit(flag)) break;
    uint8_t byte;
    int found = -1;
    if (flag) {
      int zeros = 0;
      uint32_t b = 0;
      for (;;) {
        if (!bits.Bit(b)) return true;  // early end: the rest stays zero
        if (b) break;
        if (++zeros > 3) return false;  // a place above 15
      }
      uint32_t place = 1;
      for (int i = 0; i < zeros; ++i) {
        if (!bits.Bit(b)) return true;
        place = place * 2 + b;
      }
      if (place > static_cast<uint32_t>(used)) return false;
      found = static_cast<int>(place) - 1;
      byte = recent[found];
    } else {
      uint32_t v;
      if (!bits.Bits(8, v)) break;
      byte = static_cast<uint8_t>(v);
      for (int i = 0; i < used; ++i)
        if (recent[i] == byte) {
          found = i;
          break;
        }
    }
    out[k] = byte;
    if (found < 0) {
      if (used < kRecencyPlaces) ++used;
      found = used - 1;  // the oldest leaves when the list is full
    }
    std::memmove(recent + 1, recent, static_cast<size_t>(found));
    recent[0] = byte;
  }
  return true;
}
