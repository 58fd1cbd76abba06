#pragma once
// The adaptive model of the range coder: 257 symbols (the bytes and an end symbol), every
// frequency starting at 1, halved when the total reaches 65536. Shared by the encoder.
// Cumulative counts live in a Fenwick tree, so a look-up or an update costs a few steps
// instead of a walk over the table; the counts themselves are the same.
#include <array>
#include <cstdint>

inline constexpr int kRangeEndSymbol = 256;
inline constexpr int kRangeSymbols = 257;

class RangeModel {
 public:
  RangeModel() {
    frequency_.fill(1);
    tree_.fill(0xFFFFFFFFu);
    Rebuild();
  }
  uint32_t Total() const { return total_; }
  uint32_t Frequency(int s) const { return frequency_[s]; }
  // The sum of the frequencies of the symbols below s.
  uint32_t Low(int s) const {
    uint32_t sum = 0;
    for (int i = s; i > 0; i -= i & -i) sum += tree_[i];
    return sum;
  }
  // The symbol s with Low(s) <= v < Low(s + 1), its Low in *low; -1 when v >= Total().
  int Find(uint32_t v, uint32_t* low) const {
    if (v >= total_) return -1;
    int pos = 0;
    uint32_t rest = v;
    // Entries past the last symbol hold a count no value reaches, so every step is a
    // compare and two selects instead of a branch the data decides.
    for (int step = kTopStep; step > 0; step >>= 1) {
      const int next = pos + step;
      const uint32_t t = tree_[next];
      const bool take = t <= rest;
      pos = take ? next : pos;
      rest -= take ? t : 0;
    }
    *low = v - rest;
    return pos;
  }
  void Update(int s) {
    ++frequency_[s];
    ++total_;
    for (int i = s + 1; i <= kRangeSymbols; i += i & -i) ++tree_[i];
    if (total_ >= 0x10000u) {
      for (uint32_t& f : frequency_) f = (f | 2) / 2;
      Rebuild();
    }
  }

 private:
  static constexpr int kTopStep = 256;
  void Rebuild() {
    total_ = 0;
    tree_[0] = 0;
    for (int i = 1; i <= kRangeSymbols; ++i) {
      tree_[i] = frequency_[i - 1];
      total_ += frequency_[i - 1];
    }
    for (int i = 1; i <= kRangeSymbols; ++i) {
      const int parent = i + (i & -i);
      if (parent <= kRangeSymbols) tree_[parent] += tree_[i];
    }
  }
  std::array<uint32_t, kRangeSymbols> frequency_;
  std::array<uint32_t, 2 * kTopStep> tree_;  // 1-based, padded for Find's last steps
  uint32_t total_ = 0;
};
