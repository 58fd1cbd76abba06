#pragma once
// The adaptive model of the range coder: 257 symbols (the bytes and an end symbol), every
// frequency starting at 1, halved when the total reaches 65536. Shared by the encoder.
// The bytes' cumulative counts are kept in two levels, 16 groups of 16 symbols: where each
// group starts and where each symbol starts inside its group. A look-up compares one
// 64-byte row of each level with the value and an update adds one to the tail of each
// row, a few SSE2 steps with no data-dependent branch. The end symbol comes last, so its
// start is the total less its own count.
#include <emmintrin.h>

#include <array>
#include <cstdint>

inline constexpr int kRangeEndSymbol = 256;
inline constexpr int kRangeSymbols = 257;

class RangeModel {
 public:
  RangeModel() {
    frequency_.fill(1);
    Rebuild();
  }
  uint32_t Total() const { return total_; }
  uint32_t Frequency(int s) const { return frequency_[s]; }
  // The sum of the frequencies of the symbols below s.
  uint32_t Low(int s) const {
    if (s >= kRangeEndSymbol) return total_ - frequency_[kRangeEndSymbol];
    return groupLow_[s >> 4] + inGroupLow_[s];
  }
  // The symbol s with Low(s) <= v < Low(s + 1), its Low in *low; -1 when v >= Total().
  int Find(uint32_t v, uint32_t* low) const {
    if (v >= total_) return -1;
    const uint32_t endLow = total_ - frequency_[kRangeEndSymbol];
    if (v >= endLow) {
      *low = endLow;
      return kRangeEndSymbol;
    }
    // Counts stay below 65536, so the signed compares see them as they are.
    const int g = CountNotAbove(groupLow_.data(), v) - 1;
    const uint32_t rest = v - groupLow_[g];
    const int j = CountNotAbove(&inGroupLow_[g * 16], rest) - 1;
    *low = groupLow_[g] + inGroupLow_[g * 16 + j];
    return g * 16 + j;
  }
  void Update(int s) {
    ++frequency_[s];
    ++total_;
    if (s < kRangeEndSymbol) {
      AddOneAbove(groupLow_.data(), s >> 4);
      AddOneAbove(&inGroupLow_[s & ~15], s & 15);
    }
    if (total_ >= 0x10000u) {
      for (uint32_t& f : frequency_) f = (f | 2) / 2;
      Rebuild();
    }
  }

 private:
  // How many of the 16 ascending entries of row are <= v (at least one: row[0] is 0).
  static int CountNotAbove(const uint32_t* row, uint32_t v) {
    const __m128i value = _mm_set1_epi32(static_cast<int>(v));
    const __m128i* p = reinterpret_cast<const __m128i*>(row);
    const __m128i a = _mm_packs_epi32(_mm_cmpgt_epi32(_mm_load_si128(p), value),
                                      _mm_cmpgt_epi32(_mm_load_si128(p + 1), value));
    const __m128i b = _mm_packs_epi32(_mm_cmpgt_epi32(_mm_load_si128(p + 2), value),
                                      _mm_cmpgt_epi32(_mm_load_si128(p + 3), value));
    // The entries above v are the tail of the row, so the first of them is the count.
    const unsigned above = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
    return __builtin_ctz(above | 0x10000u);
  }
  // Adds one to the entries of the 16-entry row past index k.
  static void AddOneAbove(uint32_t* row, int k) {
    const __m128i key = _mm_set1_epi32(k);
    __m128i* p = reinterpret_cast<__m128i*>(row);
    for (int q = 0; q < 4; ++q) {
      const __m128i lanes = _mm_setr_epi32(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3);
      // The compare gives -1 in the lanes past k; taking it away adds one.
      _mm_store_si128(p + q, _mm_sub_epi32(_mm_load_si128(p + q), _mm_cmpgt_epi32(lanes, key)));
    }
  }
  void Rebuild() {
    uint32_t sum = 0;
    for (int g = 0; g < 16; ++g) {
      groupLow_[g] = sum;
      uint32_t inGroup = 0;
      for (int j = 0; j < 16; ++j) {
        inGroupLow_[g * 16 + j] = inGroup;
        inGroup += frequency_[g * 16 + j];
      }
      sum += inGroup;
    }
    total_ = sum + frequency_[kRangeEndSymbol];
  }
  alignas(64) std::array<uint32_t, 16> groupLow_;
  alignas(64) std::array<uint32_t, 256> inGroupLow_;
  std::array<uint32_t, kRangeSymbols> frequency_;
  uint32_t total_ = 0;
};
