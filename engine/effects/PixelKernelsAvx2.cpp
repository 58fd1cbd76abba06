// The SSE2 row kernels widened to eight pixels a step, for processors with AVX2. Unpacks
// and packs work inside each 128-bit half, so the pixels come back in their places; the
// tails go to the SSE2 forms.
#include <immintrin.h>

#include <cstring>

#include "engine/effects/PixelKernels.h"

// Turns AVX2 on for single functions, so the rest of the file, HasAvx2 included, can run on a
// processor without it. The helpers need the mark as well: the intrinsics and inlining into the
// marked kernels depend on a matching target.
#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace PixelKernels {
namespace {

constexpr uint32_t kFourth = 0xFF000000u;

OSTREL_AVX2 inline __m256i Load(const uint32_t* p) {
  // The unaligned load is needed because rows may start at any pixel.
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
OSTREL_AVX2 inline void Store(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
OSTREL_AVX2 inline __m256i KeepFourth(__m256i colours, __m256i d) {
  const __m256i fourth = _mm256_set1_epi32(static_cast<int>(kFourth));
  return _mm256_or_si256(_mm256_andnot_si256(fourth, colours), _mm256_and_si256(fourth, d));
}
OSTREL_AVX2 inline __m256i Mix16(__m256i a, __m256i b, __m256i t, __m256i ti) {
  // The lanes are unsigned 16-bit, so t and ti must add to 256 for the sum to stay within 255 *
  // 256.
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, ti), _mm256_mullo_epi16(b, t)), 8);
}
// One shifted product, the lane form of a table entry (k * level) >> 8. Kernels that add two of
// these round each one down alone, as the plain tables do.
OSTREL_AVX2 inline __m256i Scaled(__m256i v, __m256i l) {
  return _mm256_srli_epi16(_mm256_mullo_epi16(v, l), 8);
}
// Each byte of a moved toward b by the weight in the same byte of t (0..255), over 256.
OSTREL_AVX2 inline __m256i MixByWeights(__m256i a, __m256i b, __m256i t) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(256);
  // t holds unsigned bytes, so they are widened with zeros; 256 - t is then 1..256 and never
  // wraps.
  const __m256i tl = _mm256_unpacklo_epi8(t, zero), th = _mm256_unpackhi_epi8(t, zero);
  const __m256i lo = Mix16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), tl,
                           _mm256_sub_epi16(full, tl));
  const __m256i hi = Mix16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), th,
                           _mm256_sub_epi16(full, th));
  return _mm256_packus_epi16(lo, hi);
}

}  // namespace

OSTREL_AVX2 void FadeTowardAvx2(uint32_t* d, const uint32_t* s, int n, int level) {
  // Other levels go straight to the plain form for the whole row, since only that one wraps its
  // results to a byte.
  if (level < 1 || level > 255) return FadeTowardPlain(d, s, n, level);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i l = _mm256_set1_epi16(static_cast<short>(level));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i dv = Load(d + i), sv = Load(s + i);
    // The low unpack yields pixels 0, 1, 4 and 5, the high one 2, 3, 6 and 7. The pack at the end
    // of the step joins them half by half and so restores the order 0 to 7.
    const __m256i dl = _mm256_unpacklo_epi8(dv, zero), dh = _mm256_unpackhi_epi8(dv, zero);
    const __m256i sl = _mm256_unpacklo_epi8(sv, zero), sh = _mm256_unpackhi_epi8(sv, zero);
    const __m256i rl = _mm256_sub_epi16(_mm256_add_epi16(dl, Scaled(sl, l)), Scaled(dl, l));
    const __m256i rh = _mm256_sub_epi16(_mm256_add_epi16(dh, Scaled(sh, l)), Scaled(dh, l));
    Store(d + i, KeepFourth(_mm256_packus_epi16(rl, rh), dv));
  }
  // At most seven pixels remain; the SSE2 form takes four of them if it can and passes the rest to
  // the plain form.
  FadeTowardSse2(d + i, s + i, n - i, level);
}

OSTREL_AVX2 void CrossFadeAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level,
                               bool invert) {
  // Level 256 is allowed because 255 * 256 still fits an unsigned 16-bit lane; the weight of o is
  // then 0.
  if (level < 1 || level > 256) return CrossFadePlain(d, s, o, n, level, invert);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i l = _mm256_set1_epi16(static_cast<short>(level));
  const __m256i li = _mm256_set1_epi16(static_cast<short>(256 - level));
  const __m256i flip = _mm256_set1_epi32(invert ? -1 : 0);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // The loads come before the store, so o may be the same row as d here too.
    const __m256i sv = _mm256_xor_si256(Load(s + i), flip), ov = Load(o + i), dv = Load(d + i);
    const __m256i rl = _mm256_add_epi16(Scaled(_mm256_unpacklo_epi8(sv, zero), l),
                                        Scaled(_mm256_unpacklo_epi8(ov, zero), li));
    const __m256i rh = _mm256_add_epi16(Scaled(_mm256_unpackhi_epi8(sv, zero), l),
                                        Scaled(_mm256_unpackhi_epi8(ov, zero), li));
    Store(d + i, KeepFourth(_mm256_packus_epi16(rl, rh), dv));
  }
  CrossFadeSse2(d + i, s + i, o + i, n - i, level, invert);
}

OSTREL_AVX2 void GreyBlendAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level) {
  // The unsigned product lets any level wrap without overflow and gives the same f as the SSE2
  // form, which the tail depends on for a seamless row.
  const int f = static_cast<int>((2u * static_cast<uint32_t>(level)) & 255u);
  const bool toGrey = level < 128;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i third = _mm256_set1_epi16(static_cast<short>(0xAAAB));
  const __m256i t = _mm256_set1_epi16(static_cast<short>(f));
  const __m256i ti = _mm256_set1_epi16(static_cast<short>(256 - f));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    const __m256i sum = _mm256_add_epi32(
        _mm256_and_si256(sv, byte),
        _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(sv, 8), byte),
                         _mm256_and_si256(_mm256_srli_epi32(sv, 16), byte)));
    // The sums are at most 765 and sit in the low half of each 32-bit lane. For 180 the high
    // product is 120 and the shift makes it 60, a third.
    __m256i g = _mm256_and_si256(_mm256_srli_epi16(_mm256_mulhi_epu16(sum, third), 1), byte);
    g = _mm256_or_si256(g, _mm256_or_si256(_mm256_slli_epi32(g, 8), _mm256_slli_epi32(g, 16)));
    // a carries weight 256 - f and b weight f: o toward grey below level 128, grey toward s from
    // there on.
    const __m256i a = toGrey ? Load(o + i) : g;
    const __m256i b = toGrey ? g : sv;
    const __m256i lo = Mix16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), t, ti);
    const __m256i hi = Mix16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), t, ti);
    Store(d + i, KeepFourth(_mm256_packus_epi16(lo, hi), dv));
  }
  GreyBlendSse2(d + i, s + i, o + i, n - i, level);
}

OSTREL_AVX2 void RuleMixAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                             const uint8_t* table, int n) {
  // Each pixel's weight byte spread over its four bytes.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                          4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint8_t w[8];
    // The weights are looked up one by one, since the table is made of bytes; a null mask uses
    // entry 0 for all eight.
    for (int k = 0; k < 8; ++k) w[k] = table[mask ? (mask[i + k] & 0xFF) : 0];
    long long packed;
    std::memcpy(&packed, w, 8);
    // The byte shuffle picks only within its own 128-bit half. The eight weights are therefore
    // placed in both halves, and the upper one uses indices 4 to 7 for its pixels.
    const __m256i t = _mm256_shuffle_epi8(_mm256_set1_epi64x(packed), spread);
    Store(d + i, KeepFourth(MixByWeights(Load(o + i), Load(s + i), t), Load(d + i)));
  }
  // The null mask is passed on as null and not advanced, because the narrower forms test for it.
  RuleMixSse2(d + i, s + i, o + i, mask ? mask + i : nullptr, table, n - i);
}

OSTREL_AVX2 void RuleRampAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                              int p, int n) {
  // The SSE2 form receives the row unchanged and decides itself to use its table for such p or for
  // a null mask.
  if (p < 0 || p > 320 || !mask) return RuleRampSse2(d, s, o, mask, p, n);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i offset = _mm256_set1_epi32(p - 256);
  const __m256i spread = _mm256_set1_epi32(0x01010101);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i x = _mm256_slli_epi32(_mm256_add_epi32(_mm256_and_si256(Load(mask + i), byte), offset), 2);
    // byte doubles as the upper limit of 255. With p 128, mask 100 gives -112 and becomes 0, mask
    // 160 gives 128, and mask 200 gives 288 and becomes 255.
    x = _mm256_min_epi32(_mm256_max_epi32(x, zero), byte);
    // Multiplying by 0x01010101 repeats the weight in all four bytes, 0x80 to 0x80808080. It works
    // only because the clamp has brought x into 0..255.
    const __m256i t = _mm256_mullo_epi32(x, spread);
    Store(d + i, KeepFourth(MixByWeights(Load(o + i), Load(s + i), t), Load(d + i)));
  }
  // RuleRampSse2 returns at once when nothing remains, so a row of full steps does not pay for its
  // table.
  RuleRampSse2(d + i, s + i, o + i, mask + i, p, n - i);
}

OSTREL_AVX2 void RuleBlendLevelAvx2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                                    int level, int n) {
  if (level < 0 || level > 256 || !mask) return RuleBlendLevelSse2(d, s, o, mask, level, n);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i l = _mm256_set1_epi32(level);  // k * level < 65536: one 16-bit product per lane
  // The range test above has to come first: with level at most 256 the product is at most 65536
  // and cannot overflow.
  const __m256i square = _mm256_set1_epi32((level * level) >> 8);
  const __m256i spread = _mm256_set1_epi32(0x01010101);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i k = _mm256_and_si256(Load(mask + i), byte);
    // With level 128 and mask 200 this is 100 + 64 = 164. At level 256 the smallest sum is 256, so
    // the entire row is copied from s.
    const __m256i x = _mm256_add_epi32(_mm256_srli_epi32(_mm256_mullo_epi16(k, l), 8), square);
    const __m256i whole = _mm256_cmpgt_epi32(x, byte);
    const __m256i keep = _mm256_cmpeq_epi32(x, zero);
    // The cut to a byte keeps the multiplication from carrying between bytes; lanes where it loses
    // bits are above 255 and take sv anyway.
    const __m256i t = _mm256_mullo_epi32(_mm256_and_si256(x, byte), spread);
    const __m256i sv = Load(s + i), dv = Load(d + i);
    const __m256i mixed = KeepFourth(MixByWeights(Load(o + i), sv, t), dv);
    // A lane cannot be both zero and above 255, so the order of the two selections is free. The
    // whole copy brings the fourth byte of s with it, while the mixed lanes keep d's.
    Store(d + i, _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, dv, keep), sv, whole));
  }
  RuleBlendLevelSse2(d + i, s + i, o + i, mask + i, level, n - i);
}

OSTREL_AVX2 void BlendWeightsAvx2(uint32_t* d, const uint32_t* s, const uint8_t* k, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ff = _mm256_set1_epi16(255);
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i spread = _mm256_set1_epi32(0x01010101);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    int64_t packed;
    std::memcpy(&packed, k + i, 8);
    // A step with eight zero weights changes nothing and is left out altogether.
    if (packed == 0) continue;
    // Widening puts one weight into each 32-bit lane across both halves, and the product then
    // fills the lane's four bytes with it.
    const __m256i t = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(packed)), spread);
    // Must be kept apart from the blend: weight 0 would scale d by 255/256 and clear its fourth
    // byte, though such pixels have to stay as they are.
    const __m256i skip = _mm256_cmpeq_epi32(t, zero);
    const __m256i tl = _mm256_unpacklo_epi8(t, zero), th = _mm256_unpackhi_epi8(t, zero);
    const __m256i dv = Load(d + i), sv = Load(s + i);
    // The weight of d is 255 - k and both products are shifted before the sum, so the rounding
    // equals the plain form's: s 200 over d 100 with k 128 gives 100 + 49 = 149.
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), tl), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(ff, tl)), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), th), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(ff, th)), 8));
    const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(lo, hi), colours);
    Store(d + i, _mm256_blendv_epi8(mixed, dv, skip));
  }
  BlendWeightsSse2(d + i, s + i, k + i, n - i);
}

OSTREL_AVX2 void KeyedColumnsAvx2(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                                  const int32_t* column, int y, int n, uint32_t key) {
  const __m256i row = _mm256_set1_epi32(y);
  const __m256i keyv = _mm256_set1_epi32(static_cast<int>(key));
  // The gather intrinsic takes an int pointer; only the type changes, as the pixels are moved as
  // plain 32-bit values.
  const int* pixels = reinterpret_cast<const int*>(s);
  int c = 0;
  for (; c + 8 <= n; c += 8) {
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + c));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + c));
    // from <= y < to
    const __m256i on = _mm256_andnot_si256(_mm256_cmpgt_epi32(f, row), _mm256_cmpgt_epi32(t, row));
    // None of the eight columns covers row y, so both the gather and the store can be skipped.
    if (_mm256_testz_si256(on, on)) continue;
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + c));
    // The gather reads only lanes set in on, as the plain form does, so a column outside its range
    // may hold an index that is not valid. Those lanes become 0 instead.
    const __m256i v = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pixels, at, on, 4);
    // Masking with on is still needed, because the zeros of unread lanes differ from most keys and
    // would otherwise be drawn.
    const __m256i draw = _mm256_andnot_si256(_mm256_cmpeq_epi32(v, keyv), on);
    Store(d + c, _mm256_blendv_epi8(Load(d + c), v, draw));
  }
  // s is not advanced with the other pointers: column holds indices from the start of s, not from
  // the current column.
  KeyedColumnsPlain(d + c, s, from + c, to + c, column + c, y, n - c, key);
}

OSTREL_AVX2 void KeyedMaskAvx2(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key) {
  const __m256i keyv = _mm256_set1_epi32(static_cast<int>(key));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = Load(s + i);
    const __m256i draw = _mm256_andnot_si256(_mm256_cmpeq_epi32(v, keyv), Load(mask + i));
    // The blend selects by the top bit of each byte, which is why the mask has to be 0 or all ones
    // per pixel. Pixels drawn take the fourth byte of s as well.
    Store(d + i, _mm256_blendv_epi8(Load(d + i), v, draw));
  }
  // Up to seven pixels are finished one by one by the plain form.
  KeyedMaskPlain(d + i, s + i, mask + i, n - i, key);
}

bool HasAvx2() {
  // The static local is initialised on the first call, safely even if several threads arrive at
  // once, and later calls only read it. It must be asked before any marked kernel runs, since AVX2
  // instructions fault on a processor without them.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace PixelKernels
