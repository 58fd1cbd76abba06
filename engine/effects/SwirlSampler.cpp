/*
 * Turns each column's offset by an angle taken from its distance, then fetches the pixel at the
 * turned point or marks the column invalid. Samples and Pair choose between the vector and plain
 * forms; the vector form hands its leftover columns to SamplesPlain, so both must give identical
 * values. Buffers are indexed by the column itself, not from c0.
 */
#include "engine/effects/SwirlSampler.h"

#include <cstddef>

#include "engine/effects/EffectMath.h"
#include "engine/effects/PixelKernels.h"

using namespace EffectMath;

namespace SwirlSampler {

void SamplesPlain(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid) {
  const int32_t Y = row.Y;
  for (int32_t c = c0; c < c1; ++c) {
    // A difference of 100 after the shift and a strength of 256 give 25600 >> 7 = 200. The mask
    // wraps larger or negative angles into the 512-entry table.
    const int32_t a = Mul(Sub(row.rmax, row.distRow[row.dxs[c]]) >> 16, row.strength) >> 7 & 511;
    const int32_t cos1 = row.cosine[(512 - a) & 511];
    const int32_t cos2 = row.cosine[(384 - a) & 511];
    const int32_t X = row.xs[c];
    const int32_t px = Add(Sub(Mul(X, cos1) >> 16, Mul(Y, cos2) >> 16), row.cx);
    const int32_t py = Add(Add(Mul(X, cos2) >> 16, Mul(Y, cos1) >> 16), row.cy);
    // The unsigned compare also rejects negatives: -1 becomes 4294967295, beyond any width.
    const bool inside = static_cast<uint32_t>(px) < static_cast<uint32_t>(row.width) &&
                        static_cast<uint32_t>(py) < static_cast<uint32_t>(row.height);
    valid[c] = inside;
    samples[c] = inside ? row.pixels[static_cast<size_t>(py) * static_cast<size_t>(row.width) + px] : 0;
  }
}

void Samples(const SwirlRow& row, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid) {
  // The vector form indexes the picture with 32-bit offsets.
  const bool fits = static_cast<int64_t>(row.width) * row.height <= INT32_MAX;
  // The vector code may run only behind this check; a 65536 x 32768 picture has 2^31 pixels and
  // takes the plain path.
  if (fits && PixelKernels::HasAvx2()) return SamplesAvx2(row, c0, c1, samples, valid);
  SamplesPlain(row, c0, c1, samples, valid);
}

void PairPlain(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
               uint32_t* mirrorSamples, uint8_t* mirrorValid) {
  SamplesPlain(row, c0, c1, samples, valid);
  SwirlRow other = row;
  other.Y = mirrorY;
  SamplesPlain(other, c0, c1, mirrorSamples, mirrorValid);
}

void Pair(const SwirlRow& row, int32_t mirrorY, int32_t c0, int32_t c1, uint32_t* samples, uint8_t* valid,
          uint32_t* mirrorSamples, uint8_t* mirrorValid) {
  const bool fits = static_cast<int64_t>(row.width) * row.height <= INT32_MAX;
  if (fits && PixelKernels::HasAvx2())
    return PairAvx2(row, mirrorY, c0, c1, samples, valid, mirrorSamples, mirrorValid);
  PairPlain(row, mirrorY, c0, c1, samples, valid, mirrorSamples, mirrorValid);
}

}  // namespace SwirlSampler
