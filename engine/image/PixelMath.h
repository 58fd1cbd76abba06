#pragma once
// One pixel of each blit, as the formulas give it; the SIMD kernels use these for the
// pixels left over at the end of a row, so a row's tail matches the reference exactly.
#include <cstdint>

// Source and destination terms are truncated separately, then added with saturation.
inline uint32_t MixChannel(uint32_t s, uint32_t sf, uint32_t d, uint32_t df) {
  const uint32_t v = ((s * sf) >> 8) + ((d * df) >> 8);
  return v > 255 ? 255 : v;
}

inline uint32_t Byte(uint32_t v, int i) { return (v >> (8 * i)) & 0xFF; }

inline uint32_t KeyedPixel(uint32_t d, uint32_t s, uint32_t key) { return s == key ? d : s; }

inline uint32_t BlendPixelGeneric(uint32_t d, uint32_t s, uint32_t df, uint32_t sf) {
  return MixChannel(Byte(s, 0), Byte(sf, 0), Byte(d, 0), Byte(df, 0)) |
         MixChannel(Byte(s, 1), Byte(sf, 1), Byte(d, 1), Byte(df, 1)) << 8 |
         MixChannel(Byte(s, 2), Byte(sf, 2), Byte(d, 2), Byte(df, 2)) << 16;
}

inline uint32_t BlendPixelMmx(uint32_t d, uint32_t s, uint32_t df, uint32_t sf) {
  return BlendPixelGeneric(d, s, df, sf) |
         MixChannel(Byte(s, 3), Byte(sf, 3), Byte(d, 3), Byte(df, 3)) << 24;
}

// The source's opacity as a weight out of 256: 255 counts as the whole.
inline uint32_t AlphaWeight(uint32_t s) {
  const uint32_t a = s >> 24;
  return a == 255 ? 256 : a;
}

inline uint32_t Weighted(uint32_t d, uint32_t s, uint32_t dw, uint32_t sw) {
  return MixChannel(Byte(s, 0), sw, Byte(d, 0), dw) | MixChannel(Byte(s, 1), sw, Byte(d, 1), dw) << 8 |
         MixChannel(Byte(s, 2), sw, Byte(d, 2), dw) << 16;
}

inline uint32_t AlphaPixelGeneric(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  return Weighted(d, s, a == 0 ? 256 : 255 - a, AlphaWeight(s));
}

inline uint32_t AlphaPixelMmx(uint32_t d, uint32_t s) {
  const uint32_t A = AlphaWeight(s);
  return Weighted(d, s, 256 - A, A);
}
