#pragma once
#include <cstdint>

// The sample positions of the swirls along one row segment, and the sampled pixels.
// Column c of row r (dy = r - cy) is turned by an angle taken from its distance to the
// centre; the point lands at (px, py) of the sampled picture or outside it.
struct SwirlRow {
  const int32_t* distRow;  // the distance table's row for |dy|: 600 entries
  const int32_t* dxs;      // per column: min(|c - cx|, 599)
  const int32_t* xs;       // per column: the (zoomed) horizontal offset X
  int32_t Y;               // the (zoomed) vertical offset of the row
  int32_t rmax, strength, cx, cy;
  const int32_t* cosine;   // 512 entries
  const uint32_t* pixels;  // the sampled picture, rows of `width` pixels
  int32_t width, height;
};

namespace SwirlSampler {

// For c in [c0, c1): samples[c] := the pixel at (px, py) and valid[c] := 1 when it lies
// inside the sampled picture, else samples[c] := 0 and valid[c] := 0.
void SamplesPlain(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid);
void SamplesAvx2(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid);
void Samples(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid);

// Rows dy and -dy share their distances and angles: the same samples for `row` and for
// `row` with Y := mirrorY, into the second pair of buffers.
void PairPlain(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
               uint32_t* mirrorSamples, uint8_t* mirrorValid);
void PairAvx2(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
              uint32_t* mirrorSamples, uint8_t* mirrorValid);
void Pair(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
          uint32_t* mirrorSamples, uint8_t* mirrorValid);

}  // namespace SwirlSampler
