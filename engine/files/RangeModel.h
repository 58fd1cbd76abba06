#pragma once
// The adaptive model of the range coder: 257 symbols (the bytes and an end symbol), every
// frequency starting at 1, halved when the total reaches 65536. Shared by the encoder.
#include <algorithm>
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
  uint32_t Total() const { return cumulative_[kRangeSymbols]; }
  uint32_t Low(int s) const { return cumulative_[s]; }
  uint32_t Frequency(int s) const { return frequency_[s]; }
  // The symbol s with Low(s) <= v < Low(s + 1), or -1.
  int Find(uint32_t v) const {
    if (v >= Total()) return -1;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.begin() + kRangeSymbols + 1, v);
    return static_cast<int>(it - cumulative_.begin()) - 1;
  }
  void Update(int s) {
    ++frequency_[s];
    for (int k = s + 1; k <= kRangeSymbols; ++k) ++cumulative_[k];
    if (Total() >= 0x10000u) {
      for (uint32_t& f : frequency_) f = (f | 2) / 2;
      Rebuild();
    }
  }

 private:
  void Rebuild() {
    cumulative_[0] = 0;
    for (int s = 0; s < kRangeSymbols; ++s) cumulative_[s + 1] = cumulative_[s] + frequency_[s];
  }
  std::array<uint32_t, kRangeSymbols> frequency_;
  std::array<uint32_t, kRangeSymbols + 1> cumulative_;
};
