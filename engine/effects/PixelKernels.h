#pragma once
#include <cstdint>

// Row kernels of the full-frame per-pixel effects. Each has a plain form and an
// SSE2 form that gives the same bytes; the effects call the dispatching name.
// Channels are blue, green, red; the fourth byte of dst is kept unless noted.
namespace PixelKernels {

// The AVX2 forms are only called when this is true.
bool HasAvx2();

// d.c := d.c + P[s.c] - P[d.c], P[k] = (k * level) >> 8; level 1..255.
void FadeTowardPlain(uint32_t* d, const uint32_t* s, int n, int level);
void FadeTowardSse2(uint32_t* d, const uint32_t* s, int n, int level);
void FadeTowardAvx2(uint32_t* d, const uint32_t* s, int n, int level);
void FadeToward(uint32_t* d, const uint32_t* s, int n, int level);

// d.c := (P[s.c] + Q[o.c]) & 255, P[k] = (k * level) >> 8, Q[k] = (k * (256 - level)) >> 8,
// s inverted (255 - s.c) when invert is set. o may alias d. Any level.
void CrossFadePlain(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert);
void CrossFadeSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert);
void CrossFadeAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert);
void CrossFade(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert);

// Old picture to the grey new picture (level < 128), then to its colours.
void GreyBlendPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level);
void GreyBlendSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level);
void GreyBlendAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level);
void GreyBlend(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level);

// d.c := (((s.c - o.c) * t) >> 8) + o.c with t := table[mask blue byte] (0..255);
// mask null means a black mask (value 0).
void RuleMixPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                  const uint8_t* table, int n);
void RuleMixSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                 const uint8_t* table, int n);
void RuleMixAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                 const uint8_t* table, int n);
void RuleMix(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
             const uint8_t* table, int n);

// The rule wipe's table written as arithmetic, for edge positions p of 0..320:
// t := clamp(4 * (k + p - 256), 0, 255), which is the table of effects 40 to 59.
void RuleRampSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask, int p, int n);
void RuleRampAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask, int p, int n);

// The rule blend's table as arithmetic for levels 0..256: t := ((k * level) >> 8) +
// ((level * level) >> 8), then as RuleBlend.
void RuleBlendLevelSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                        int level, int n);
void RuleBlendLevelAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                        int level, int n);

// t := table[mask blue byte] (any int): t > 255 copies s whole, t < 1 keeps d,
// else d.c := (((s.c - o.c) * t) >> 8) + o.c.
void RuleBlendPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                    const int32_t* table, int n);
void RuleBlendSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                   const int32_t* table, int n);
void RuleBlend(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
               const int32_t* table, int n);

// Copies s's channels to d where pattern[column & 3] is set (0 or 0x00FFFFFF);
// column counts from the start of the row.
void MaskedCopyPlain(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]);
void MaskedCopySse2(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]);
void MaskedCopy(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]);

// Where valid[i] is set: d.c := (d.c * keep + s.c * (256 - keep)) >> 8, keep 0..256.
void MixWherePlain(uint32_t* d, const uint32_t* s, const uint8_t* valid, int n, int keep);
void MixWhereSse2(uint32_t* d, const uint32_t* s, const uint8_t* valid, int n, int keep);

// The grey blend of the blits with one weight k per pixel (0 leaves the pixel alone):
// d.c := min(255, ((s.c * k) >> 8) + ((d.c * (255 - k)) >> 8)), fourth byte 0.
void BlendWeightsPlain(uint32_t* d, const uint32_t* s, const uint8_t* k, int n);
void BlendWeightsSse2(uint32_t* d, const uint32_t* s, const uint8_t* k, int n);
void BlendWeightsAvx2(uint32_t* d, const uint32_t* s, const uint8_t* k, int n);

// One row y of one-pixel keyed columns: for each c with from[c] <= y < to[c], v :=
// s[column[c]] is drawn to d[c] unless it is the key.
void KeyedColumnsPlain(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                       const int32_t* column, int y, int n, uint32_t key);
void KeyedColumnsAvx2(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                      const int32_t* column, int y, int n, uint32_t key);
void KeyedColumns(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                  const int32_t* column, int y, int n, uint32_t key);

// Keyed copy of a row where mask[i] is set (0 or all ones): s[i] goes to d[i] unless it is
// the key.
void KeyedMaskPlain(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key);
void KeyedMaskSse2(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key);
void KeyedMaskAvx2(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key);
void KeyedMask(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key);

// A block four pixels wide moved and blended at once: for each row i < rows,
// to[i][j] := the grey blend (weight k, 1..255, as BlendWeights) of piece[i][j] over
// from[i][j]. from may be the same picture as to but not the same pixels.
void MoveBlendBlock4Plain(uint32_t* const* to, const uint32_t* const* from, const uint32_t* const* piece,
                          int rows, int k);
void MoveBlendBlock4Sse2(uint32_t* const* to, const uint32_t* const* from, const uint32_t* const* piece,
                         int rows, int k);

// Keyed copy of a block four pixels wide: to[i][j] := from[i][j] unless it is the key.
void KeyedBlock4Plain(uint32_t* const* to, const uint32_t* const* from, int rows, uint32_t key);
void KeyedBlock4Sse2(uint32_t* const* to, const uint32_t* const* from, int rows, uint32_t key);

// d.c := clamp(d.c + shade, 0, 255) with one signed shade per pixel.
void ShadePlain(uint32_t* d, const int8_t* shade, int n);
void ShadeSse2(uint32_t* d, const int8_t* shade, int n);
void Shade(uint32_t* d, const int8_t* shade, int n);

}  // namespace PixelKernels
