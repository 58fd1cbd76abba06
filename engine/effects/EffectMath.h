#pragma once
#include <cstdint>

// 32-bit two's complement arithmetic as the effects' formulas are written: products and
// sums wrap instead of overflowing, shifts of negative values are arithmetic.
namespace EffectMath {

inline int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// Truncating division that cannot trap (INT_MIN / -1 wraps, / 0 gives 0).
inline int32_t Div(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Sub(0, a);
  return a / b;
}

// The packed blend factor v in all three channels.
inline uint32_t Grey(int32_t v) { return static_cast<uint32_t>(v) * 0x010101u; }

inline int Channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); }

}  // namespace EffectMath
