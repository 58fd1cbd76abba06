#include <emmintrin.h>

#include <bit>
#include <cstring>

#include "engine/files/DecodeStages.h"

namespace {

// Most significant bit first. A symbol takes nine bits at most, so each is read from one
// window of the stream; past the end the window holds zeros, and the caller checks the
// bits left before it trusts them.
class BitWindow {
 public:
  explicit BitWindow(std::span<const uint8_t> bytes) : bytes_(bytes), bits_(uint64_t{bytes.size()} * 8) {}
  uint64_t Left() const { return bits_ - pos_; }
  // At least 57 bits from the position, in the top of the word.
  uint64_t Peek() const {
    const size_t at = static_cast<size_t>(pos_ >> 3);
    uint64_t w = 0;
    if (at + 8 <= bytes_.size()) {
      std::memcpy(&w, bytes_.data() + at, 8);
      w = __builtin_bswap64(w);
    } else {
      for (size_t i = 0; i < 8; ++i) w = w << 8 | (at + i < bytes_.size() ? bytes_[at + i] : 0u);
    }
    return w << (pos_ & 7);
  }
  void Skip(uint32_t n) { pos_ += n; }
  // Whether every bit from `skip` bits past the position to the end is zero.
  bool RestIsZero(uint32_t skip) const {
    const uint64_t from = pos_ + skip;
    if (from >= bits_) return true;
    const size_t at = static_cast<size_t>(from >> 3);
    if (static_cast<uint8_t>(bytes_[at] << (from & 7)) != 0) return false;
    for (size_t i = at + 1; i < bytes_.size(); ++i)
      if (bytes_[i] != 0) return false;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t bits_;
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
  BitWindow bits(stream);
  // Lane i holds place i + 1; lanes from `used` on are unused.
  __m128i recent = _mm_setzero_si128();
  const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  int used = 0;
  for (uint32_t k = 0; k < n; ++k) {
    const uint64_t left = bits.Left();
    if (left == 0) break;
    const uint64_t w = bits.Peek();
    uint8_t byte;
    int found;
    if (w >> 63) {
      // A place is written as zeros, a one, and as many bits as there were zeros.
      const uint64_t code = w << 1;
      const int zeros = std::countl_zero(code | (uint64_t{1} << 59));
      // A run of zeros that reaches the end of the input is an early end: the rest stays
      // zero. One ended by a one after four zeros or more names a place above 15.
      if (left - 1 < static_cast<uint64_t>(zeros > 3 ? 4 : zeros + 1)) return true;
      if (zeros > 3) return bits.RestIsZero(1);
      if (left - 1 - (zeros + 1) < static_cast<uint64_t>(zeros)) return true;
      const uint32_t place = static_cast<uint32_t>(code >> (63 - 2 * zeros));
      if (place > static_cast<uint32_t>(used)) return false;
      bits.Skip(2 + 2 * zeros);
      found = static_cast<int>(place) - 1;
      alignas(16) uint8_t list[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(list), recent);
      byte = list[found];
    } else {
      if (left < 9) break;
      bits.Skip(9);
      byte = static_cast<uint8_t>(w >> 55);
      const uint32_t hits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(recent, _mm_set1_epi8(static_cast<char>(byte))))) &
                            ((1u << used) - 1);
      if (hits) {
        found = std::countr_zero(hits);
      } else {
        if (used < kRecencyPlaces) ++used;
        found = used - 1;  // the oldest leaves when the list is full
      }
    }
    out[k] = byte;
    // Places 1 to found move up one, the byte takes place 1.
    const __m128i moved = _mm_cmplt_epi8(lane, _mm_set1_epi8(static_cast<char>(found + 1)));
    const __m128i shifted = _mm_or_si128(_mm_slli_si128(recent, 1), _mm_cvtsi32_si128(byte));
    recent = _mm_or_si128(_mm_and_si128(moved, shifted), _mm_andnot_si128(moved, recent));
  }
  return true;
}
