#pragma once
// One pixel of each blit, as the formulas give it; the SIMD kernels use these for the
// pixels left over at the end of a row, so a row's tail matches the reference exactly.
#include <cstdint>

// Source and destination terms are truncated separately, then added with saturation.
inline uint32_t MixChannel(uint32_t s, uint32_t sf, uint32_t d, uint32_t df) {
  const uint32_t v = ((s * sf) >> 8) + ((d * df) >> 8);
  return v > 255 ? 255 : v;
}

inline uint32_t KeyedPixel(uint32_t d, uint32_t s, uint32_t key) { return s == key ? d : s; }

inline uint32_t BlendPixelGeneric(uint32_t d, uint32_t s, uint32_t df, uint32_t sf) {
  uint32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    r |= MixChannel((s >> shift) & 0xFF, (sf >> shift) & 0xFF, (d >> shift) & 0xFF,
                    (df >> shift) & 0xFF)
         << shift;
  return r;
}

inline uint32_t BlendPixelMmx(uint32_t d, uint32_t s, uint32_t df, uint32_t sf) {
  uint32_t r = 0;
  for (int shift = 0; shift <= 24; shift += 8)
    r |= MixChannel((s >> shift) & 0xFF, (sf >> shift) & 0xFF, (d >> shift) & 0xFF,
                    (df >> shift) & 0xFF)
         << shift;
  return r;
}

// The source's opacity as a weight out of 256: 255 counts as the whole.
inline uint32_t AlphaWeight(uint32_t s) {
  const uint32_t a = s >> 24;
  return a == 255 ? 256 : a;
}

inline uint32_t Weighted(uint32_t d, uint32_t s, uint32_t dw, uint32_t sw) {
  uint32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    r |= MixChannel((s >> shift) & 0xFF, sw, (d >> shift) & 0xFF, dw) << shift;
  return r;
}

inline uint32_t AlphaPixelGeneric(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  return Weighted(d, s, a == 0 ? 256 : 255 - a, AlphaWeight(s));
}

inline uint32_t AlphaPixelMmx(uint32_t d, uint32_t s) {
  const uint32_t A = AlphaWeight(s);
  return Weighted(d, s, 256 - A, A);
}
