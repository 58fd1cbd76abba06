#pragma once
// Shift-JIS test texts spelt as pairs, so a test shows which character it means.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace sjis {

inline constexpr uint16_t A = 0x82A0;         // あ
inline constexpr uint16_t Maru = 0x8142;      // 。
inline constexpr uint16_t Ten = 0x8141;       // 、
inline constexpr uint16_t Dollar = 0x8190;    // ＄
inline constexpr uint16_t Sharp = 0x8194;     // ＃
inline constexpr uint16_t Gaiji = 0x81E8;     // ∬
inline constexpr uint16_t Kan = 0x8ABF;       // 漢
inline constexpr uint16_t Ka = 0x82A9;        // か
inline constexpr uint16_t SmallTsu = 0x82C1;  // っ

inline std::string Pairs(std::initializer_list<uint16_t> pairs) {
  std::string s;
  for (uint16_t p : pairs) {
    s.push_back(static_cast<char>(p >> 8));
    s.push_back(static_cast<char>(p & 0xFF));
  }
  return s;
}

inline std::string Repeat(uint16_t pair, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += Pairs({pair});
  return s;
}

}  // namespace sjis
