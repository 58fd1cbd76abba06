/*
 * Computes rows of 32-bit pixels for fades, wipes, dithers, keyed copies and shading. The plain
 * forms work pixel by pixel and define the result; the SSE2 forms do four pixels a step and pass
 * the last n mod 4 to the plain form with the pointers moved on. Where a level lies outside the
 * range that 16-bit lanes can carry, the whole row goes to the plain form instead. The dispatching
 * names at the end of a group or of the file choose between AVX2 and the forms here. No kernel
 * keeps state between calls, so rows can be done in any order.
 */
#include "engine/effects/PixelKernels.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace PixelKernels {
namespace {

// The two masks are complements: kColour covers the three channels that get mixed, kFourth the
// byte that is carried over or cleared apart from them.
constexpr uint32_t kColour = 0x00FFFFFFu;
constexpr uint32_t kFourth = 0xFF000000u;

// c counts bytes from the low end, so 0 to 2 are the channels. The result is a signed int so that
// differences between two channels can go negative before they are shifted.
inline int Channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); }

// 32-bit two's complement arithmetic without signed overflow.
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Keeps dst's fourth byte beside the three new channels.
inline __m128i KeepFourth(__m128i colours, __m128i d) {
  // The vector mixes run over all four bytes of a pixel because that is simpler than leaving one
  // out; whatever they made of the fourth byte is dropped here and d's own byte put back.
  const __m128i fourth = _mm_set1_epi32(static_cast<int>(kFourth));
  return _mm_or_si128(_mm_andnot_si128(fourth, colours), _mm_and_si128(fourth, d));
}

// (a * (256 - t) + b * t) >> 8 on 16-bit lanes; t, 256 - t as lane vectors. Exact because
// the sum never exceeds 255 * 256.
inline __m128i Mix16(__m128i a, __m128i b, __m128i t, __m128i ti) {
  // The lanes are treated as unsigned: 255 * 256 = 65280 still fits 16 bits, which is why the
  // shift must be the logical one. With a single shift after the sum, two equal inputs come back
  // unchanged, unlike the forms that shift each product by itself.
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, ti), _mm_mullo_epi16(b, t)), 8);
}

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Mixes four pixels of a and b with per-pixel weights 0..255, packed one byte a pixel.
inline __m128i MixPixels(__m128i a, __m128i b, uint32_t packed) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  __m128i t = _mm_cvtsi32_si128(static_cast<int>(packed));
  // Doubling bytes and then 16-bit pairs turns the packed weights w0 w1 w2 w3 into w0 four times,
  // w1 four times and so on, lowest byte first, which matches the order of the pixels in memory.
  t = _mm_unpacklo_epi8(t, t);
  t = _mm_unpacklo_epi16(t, t);  // each weight in the four bytes of its pixel
  const __m128i tl = _mm_unpacklo_epi8(t, zero), th = _mm_unpackhi_epi8(t, zero);
  __m128i lo = Mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), tl, _mm_sub_epi16(full, tl));
  __m128i hi = Mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), th, _mm_sub_epi16(full, th));
  // The lanes hold at most 255 here, so the saturating pack only narrows them.
  return _mm_packus_epi16(lo, hi);
}

}  // namespace

// ---- interlaced fade -------------------------------------------------------------------

void FadeTowardPlain(uint32_t* d, const uint32_t* s, int n, int level) {
  if (n <= 0) return;  // the tails of the vector forms: no tables for nothing
  int32_t P[256];
  // acc runs through k * level by addition, wrapping on overflow, so that any int level gives a
  // defined table.
  for (int k = 0, acc = 0; k < 256; ++k, acc = WrapAdd(acc, level)) P[k] = acc >> 8;
  for (int i = 0; i < n; ++i) {
    uint32_t out = d[i] & kFourth;
    for (int c = 0; c < 3; ++c) {
      int dc = Channel(d[i], c);
      int32_t v = WrapSub(WrapAdd(dc, P[Channel(s[i], c)]), P[dc]);
      // The low byte is kept, not clamped. With level 512, d 0 and s 200 the sum is 400 and 144 is
      // stored.
      out |= (static_cast<uint32_t>(v) & 0xFF) << (8 * c);
    }
    d[i] = out;
  }
}

void FadeTowardSse2(uint32_t* d, const uint32_t* s, int n, int level) {
  // Outside 1..255 the plain form wraps its result to a byte, whereas the 16-bit products and the
  // saturating pack below would give other bytes, so such levels must not reach the loop.
  if (level < 1 || level > 255) return FadeTowardPlain(d, s, n, level);
  const __m128i zero = _mm_setzero_si128();
  const __m128i l = _mm_set1_epi16(static_cast<short>(level));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i dv = Load(d + i), sv = Load(s + i);
    __m128i dl = _mm_unpacklo_epi8(dv, zero), dh = _mm_unpackhi_epi8(dv, zero);
    __m128i sl = _mm_unpacklo_epi8(sv, zero), sh = _mm_unpackhi_epi8(sv, zero);
    // The order of add and subtract does not matter for the lanes: d is at most 255, each shifted
    // product at most 254, and the result for these levels stays within 0..255. The two products
    // are shifted separately, as in the table of the plain form; merging them into Mix16 would
    // round differently.
    __m128i rl = _mm_sub_epi16(_mm_add_epi16(dl, _mm_srli_epi16(_mm_mullo_epi16(sl, l), 8)),
                               _mm_srli_epi16(_mm_mullo_epi16(dl, l), 8));
    __m128i rh = _mm_sub_epi16(_mm_add_epi16(dh, _mm_srli_epi16(_mm_mullo_epi16(sh, l), 8)),
                               _mm_srli_epi16(_mm_mullo_epi16(dh, l), 8));
    Store(d + i, KeepFourth(_mm_packus_epi16(rl, rh), dv));
  }
  // With n a multiple of 4, or not positive, this call returns before it builds its table.
  FadeTowardPlain(d + i, s + i, n - i, level);
}

// ---- cross-fades -------------------------------------------------------------------------

void CrossFadePlain(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert) {
  if (n <= 0) return;  // the tails of the vector forms: no tables for nothing
  int32_t P[256], Q[256];
  // The weight of o; it goes negative for levels above 256, and the wrapping sums keep the table
  // defined there too.
  const int32_t rest = WrapSub(256, level);
  for (int k = 0, a = 0, b = 0; k < 256; ++k, a = WrapAdd(a, level), b = WrapAdd(b, rest)) {
    P[k] = a >> 8;
    Q[k] = b >> 8;
  }
  for (int i = 0; i < n; ++i) {
    // Flipping the bits of a byte is the same as 255 minus it. The fourth byte is flipped as well,
    // but only the three channels of sp are read.
    uint32_t sp = invert ? ~s[i] : s[i];
    uint32_t out = d[i] & kFourth;
    for (int c = 0; c < 3; ++c) {
      int32_t v = WrapAdd(P[Channel(sp, c)], Q[Channel(o[i], c)]);
      out |= (static_cast<uint32_t>(v) & 0xFF) << (8 * c);
    }
    d[i] = out;
  }
}

void CrossFadeSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert) {
  // Within 1..256 both weights are 0..256, so the products fit 16 bits unsigned and the two
  // shifted parts add to at most 255. Other levels need the wrapping of the plain form.
  if (level < 1 || level > 256) return CrossFadePlain(d, s, o, n, level, invert);
  const __m128i zero = _mm_setzero_si128();
  const __m128i l = _mm_set1_epi16(static_cast<short>(level));
  const __m128i li = _mm_set1_epi16(static_cast<short>(256 - level));
  // XOR with all ones inverts and XOR with zero changes nothing, so the loop needs no branch on
  // invert.
  const __m128i flip = _mm_set1_epi32(invert ? -1 : 0);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // All three rows are loaded before the store, which lets o be the same row as d.
    __m128i sv = _mm_xor_si128(Load(s + i), flip), ov = Load(o + i), dv = Load(d + i);
    // Each product is shifted before the sum to repeat the rounding of P and Q. Mix16 would keep
    // the fractions together and give 255 where the plain form gives 254.
    __m128i rl = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), l), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(ov, zero), li), 8));
    __m128i rh = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), l), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(ov, zero), li), 8));
    Store(d + i, KeepFourth(_mm_packus_epi16(rl, rh), dv));
  }
  CrossFadePlain(d + i, s + i, o + i, n - i, level, invert);
}

// ---- grey blend --------------------------------------------------------------------------

void GreyBlendPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level) {
  // f is twice the level, kept to 0..255, so each half runs through even weights from 0 to 254.
  // Level 64 gives 128, and so does level 192.
  const int f = WrapMul(2, level) & 255;
  for (int i = 0; i < n; ++i) {
    int g = (Channel(s[i], 0) + Channel(s[i], 1) + Channel(s[i], 2)) / 3;
    uint32_t out = d[i] & kFourth;
    for (int c = 0; c < 3; ++c) {
      // With s channels 30, 60 and 90 g is 60; at level 64 an o channel of 100 becomes ((60 - 100)
      // * 128 >> 8) + 100 = 80. The shift of a negative product rounds down, which is what makes
      // this equal to Mix16.
      int v = level < 128 ? (((g - Channel(o[i], c)) * f) >> 8) + Channel(o[i], c)
                          : (((Channel(s[i], c) - g) * f) >> 8) + g;
      out |= (static_cast<uint32_t>(v) & 0xFF) << (8 * c);
    }
    d[i] = out;
  }
}

void GreyBlendSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level) {
  // The mask keeps f in 0..255 for any level, so this form needs no fallback for unusual levels.
  const int f = WrapMul(2, level) & 255;
  const bool toGrey = level < 128;
  const __m128i zero = _mm_setzero_si128();
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128i third = _mm_set1_epi16(static_cast<short>(0xAAAB));
  const __m128i t = _mm_set1_epi16(static_cast<short>(f));
  const __m128i ti = _mm_set1_epi16(static_cast<short>(256 - f));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i sv = Load(s + i), dv = Load(d + i);
    // The three channels are added in 32-bit lanes; the sum is at most 765, so the upper 16 bits
    // of each lane are zero and the 16-bit multiply below sees a clean value.
    __m128i sum = _mm_add_epi32(_mm_and_si128(sv, byte),
                                _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(sv, 8), byte),
                                              _mm_and_si128(_mm_srli_epi32(sv, 16), byte)));
    // sum / 3 exactly: (sum * 0xAAAB) >> 17 for any 16-bit sum.
    __m128i g = _mm_srli_epi16(_mm_mulhi_epu16(sum, third), 1);
    g = _mm_and_si128(g, byte);
    // Copies the grey into the three channel bytes; the fourth stays zero and is replaced by
    // KeepFourth.
    g = _mm_or_si128(g, _mm_or_si128(_mm_slli_epi32(g, 8), _mm_slli_epi32(g, 16)));
    // Choosing the operands here lets both halves of the blend share one mix: o toward grey, or
    // grey toward s.
    __m128i a = toGrey ? Load(o + i) : g;  // weight 256 - f
    __m128i b = toGrey ? g : sv;           // weight f
    __m128i lo = Mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), t, ti);
    __m128i hi = Mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), t, ti);
    Store(d + i, KeepFourth(_mm_packus_epi16(lo, hi), dv));
  }
  GreyBlendPlain(d + i, s + i, o + i, n - i, level);
}

// ---- rule-image wipes --------------------------------------------------------------------

// The old picture's channels moved toward the new one's by t/256; the fourth byte kept.
inline uint32_t RuleMixPixel(uint32_t d, uint32_t s, uint32_t o, int t) {
  // Starting from o rather than d means that t 0 gives o's channels, not the ones d held. With o
  // 100, s 99 and t 64, -64 >> 8 is -1 and the result is 99, the same rounding as Mix16.
  uint32_t out = d & kFourth;
  for (int c = 0; c < 3; ++c) {
    int oc = Channel(o, c);
    int v = (((Channel(s, c) - oc) * t) >> 8) + oc;
    out |= (static_cast<uint32_t>(v) & 0xFF) << (8 * c);
  }
  return out;
}

void RuleMixPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                  const uint8_t* table, int n) {
  for (int i = 0; i < n; ++i) {
    // Only the low byte of a mask pixel picks the weight. Without a mask each pixel uses entry 0,
    // as if the mask were black.
    int t = table[mask ? (mask[i] & 0xFF) : 0];
    d[i] = RuleMixPixel(d[i], s[i], o[i], t);
  }
}

void RuleMixSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                 const uint8_t* table, int n) {
  int i = 0;
  // The multiplication repeats entry 0 in four bytes, for instance 0x40 to 0x40404040, so the
  // maskless case builds its packed weights once.
  const uint32_t black = table[0] * 0x01010101u;
  for (; i + 4 <= n; i += 4) {
    // The first pixel's weight goes in the lowest byte, the order MixPixels expects. The fourth is
    // made unsigned before the shift because a weight of 128 or more would reach the sign bit of
    // an int.
    const uint32_t t = mask ? table[mask[i] & 0xFF] | table[mask[i + 1] & 0xFF] << 8 |
                                  table[mask[i + 2] & 0xFF] << 16 |
                                  static_cast<uint32_t>(table[mask[i + 3] & 0xFF]) << 24
                            : black;
    Store(d + i, KeepFourth(MixPixels(Load(o + i), Load(s + i), t), Load(d + i)));
  }
  // A null mask has to stay null: moving it on by i would make the plain form read through it.
  RuleMixPlain(d + i, s + i, o + i, mask ? mask + i : nullptr, table, n - i);
}

namespace {

// Four pixels of a and b mixed by the weight byte in every byte of each pixel.
inline __m128i MixByBytes(__m128i a, __m128i b, __m128i t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i tl = _mm_unpacklo_epi8(t, zero), th = _mm_unpackhi_epi8(t, zero);
  __m128i lo = Mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), tl, _mm_sub_epi16(full, tl));
  __m128i hi = Mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), th, _mm_sub_epi16(full, th));
  return _mm_packus_epi16(lo, hi);
}

// A weight of 0..255 in the low byte of each 32-bit lane spread to all four bytes.
inline __m128i Spread(__m128i t) {
  // The upper three bytes must be zero on entry, otherwise the ORs would blend stray bits into the
  // weights. 0x80 becomes 0x8080 and then 0x80808080.
  t = _mm_or_si128(t, _mm_slli_epi32(t, 8));
  return _mm_or_si128(t, _mm_slli_epi32(t, 16));
}

}  // namespace

// Computes the weights in the lanes instead of looking them up. The ramp is 64 mask values wide:
// with p 128, k up to 128 gives 0, k 160 gives 128 and k from 192 up gives 255. At p 0 each weight
// is 0 and at p 320 each is 255.
void RuleRampSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask, int p, int n) {
  if (n <= 0) return;
  uint8_t table[256];
  // The table is needed even on the vector path, since the pixels left over at the end are looked
  // up by the plain form.
  for (int k = 0; k < 256; ++k) table[k] = static_cast<uint8_t>(std::clamp(4 * (k + p - 256), 0, 255));
  if (p < 0 || p > 320 || !mask) return RuleMixSse2(d, s, o, mask, table, n);
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128i offset = _mm_set1_epi32(p - 256);
  const __m128i top = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i x = _mm_slli_epi32(_mm_add_epi32(_mm_and_si128(Load(mask + i), byte), offset), 2);
    // The arithmetic shift makes all ones of a negative lane, and andnot then clears it. This has
    // to come before the spread, which needs a value of one byte.
    x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);                  // below 0: 0
    const __m128i over = _mm_cmpgt_epi32(x, top);                    // above 255: 255
    x = _mm_or_si128(_mm_andnot_si128(over, x), _mm_and_si128(over, top));
    // The weights are at most 255, so even where the ramp is full the result keeps 1/256 of o, as
    // in the table form.
    Store(d + i, KeepFourth(MixByBytes(Load(o + i), Load(s + i), Spread(x)), Load(d + i)));
  }
  RuleMixPlain(d + i, s + i, o + i, mask + i, table, n - i);
}

void RuleBlendLevelSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                        int level, int n) {
  if (n <= 0) return;
  int32_t table[256];
  // This share does not depend on the mask. It lifts the weights so that at level 256 even mask
  // value 0 reaches 256 and is copied whole.
  const int32_t square = WrapMul(level, level) >> 8;
  // With level 128 and k 200 the entry is 100 + 64 = 164. At level 0 all entries are 0 and the row
  // is left alone.
  for (int k = 0; k < 256; ++k) table[k] = WrapAdd(WrapMul(k, level) >> 8, square);
  // The vector path needs k * level to fit 16 bits unsigned, and it reads the mask directly, so
  // other levels and a null mask use the table.
  if (level < 0 || level > 256 || !mask) return RuleBlendPlain(d, s, o, mask, table, n);
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128i l = _mm_set1_epi32(level);  // k * level < 65536: one 16-bit product per lane
  const __m128i c = _mm_set1_epi32(square);
  const __m128i top = _mm_set1_epi32(255);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i k = _mm_and_si128(Load(mask + i), byte);
    const __m128i t = _mm_add_epi32(_mm_srli_epi32(_mm_mullo_epi16(k, l), 8), c);
    // The sums reach 511, so three cases remain per lane: above 255, zero, and a weight of one
    // byte between them.
    const __m128i whole = _mm_cmpgt_epi32(t, top);
    const __m128i keep = _mm_cmpeq_epi32(t, zero);
    const __m128i dv = Load(d + i), sv = Load(s + i);
    // Cutting t to a byte only keeps the spread clean. In lanes above 255 the mix is meaningless
    // and is replaced by sv just below.
    const __m128i mixed = KeepFourth(MixByBytes(Load(o + i), sv, Spread(_mm_and_si128(t, byte))), dv);
    // whole and keep cannot both be set in a lane, so the three masked parts never overlap. Lanes
    // marked whole take all of s including its fourth byte; only the mixed lanes keep d's.
    const __m128i out = _mm_or_si128(
        _mm_and_si128(whole, sv),
        _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(_mm_or_si128(whole, keep), mixed)));
    Store(d + i, out);
  }
  RuleBlendPlain(d + i, s + i, o + i, mask + i, table, n - i);
}

void RuleBlendPlain(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                    const int32_t* table, int n) {
  for (int i = 0; i < n; ++i) {
    // Entries may be any int; their range picks the case. Entry 256 copies s, 255 still mixes, and
    // 0 or a negative one leaves d as it is, which is not the same as showing o.
    int32_t t = table[mask ? (mask[i] & 0xFF) : 0];
    if (t > 255) {
      // Copies the fourth byte of s too, unlike the mix below.
      d[i] = s[i];
    } else if (t >= 1) {
      d[i] = RuleMixPixel(d[i], s[i], o[i], t);
    }
  }
}

void RuleBlendSse2(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
                   const int32_t* table, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Counts the cases of four pixels so that the uniform groups go through one vector step. The
    // packed weights are used only when all four lie in 1..255, since the cut to a byte would
    // spoil others.
    uint32_t t = 0;
    int mixed = 0, whole = 0;
    for (int k = 0; k < 4; ++k) {
      int32_t v = table[mask ? (mask[i + k] & 0xFF) : 0];
      t |= static_cast<uint32_t>(v & 0xFF) << (8 * k);
      mixed += v >= 1 && v <= 255;
      whole += v > 255;
    }
    if (mixed == 4) {
      Store(d + i, KeepFourth(MixPixels(Load(o + i), Load(s + i), t), Load(d + i)));
    } else if (whole == 4) {
      Store(d + i, Load(s + i));
    } else if (mixed + whole != 0) {
      RuleBlendPlain(d + i, s + i, o + i, mask ? mask + i : nullptr, table, 4);
    }
  }
  RuleBlendPlain(d + i, s + i, o + i, mask ? mask + i : nullptr, table, n - i);
}

// ---- dither ------------------------------------------------------------------------------

void MaskedCopyPlain(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]) {
  for (int i = 0; i < n; ++i) {
    // The mask with kColour keeps d's fourth byte whatever the pattern holds there.
    uint32_t m = pattern[i & 3] & kColour;
    d[i] = (d[i] & ~m) | (s[i] & m);
  }
}

void MaskedCopySse2(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]) {
  // One load of the pattern serves the whole row because each step covers a full period of four
  // columns.
  const __m128i m = _mm_and_si128(Load(pattern), _mm_set1_epi32(static_cast<int>(kColour)));
  int i = 0;
  for (; i + 4 <= n; i += 4)
    Store(d + i, _mm_or_si128(_mm_andnot_si128(m, Load(d + i)), _mm_and_si128(m, Load(s + i))));
  MaskedCopyPlain(d + i, s + i, n - i, pattern);  // i is a multiple of 4: the phase holds
}

// ---- swirl blends ------------------------------------------------------------------------

void MixWherePlain(uint32_t* d, const uint32_t* s, const uint8_t* valid, int n, int keep) {
  for (int i = 0; i < n; ++i) {
    if (!valid[i]) continue;
    uint32_t out = d[i] & kFourth;
    for (int c = 0; c < 3; ++c) {
      const int v = (Channel(d[i], c) * keep + Channel(s[i], c) * (256 - keep)) >> 8;
      out |= static_cast<uint32_t>(v & 0xFF) << (8 * c);
    }
    d[i] = out;
  }
}

void MixWhereSse2(uint32_t* d, const uint32_t* s, const uint8_t* valid, int n, int keep) {
  // Both weights must lie in 0..256 for the 16-bit products; other values take the int arithmetic
  // of the plain form.
  if (keep < 0 || keep > 256) return MixWherePlain(d, s, valid, n, keep);
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_set1_epi16(static_cast<short>(256 - keep));
  const __m128i ti = _mm_set1_epi16(static_cast<short>(keep));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    int32_t flags;
    std::memcpy(&flags, valid + i, 4);
    // Four clear flags leave d as it is, so neither row needs to be loaded.
    if (flags == 0) continue;
    __m128i m = _mm_cvtsi32_si128(flags);
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m);
    // A flag of 1 has become 0x01010101, which is positive. The compare is signed, so it relies on
    // the flag bytes staying below 0x80.
    m = _mm_cmpgt_epi32(m, zero);  // flags are 0 or 1: whole pixels selected
    const __m128i dv = Load(d + i), sv = Load(s + i);
    const __m128i lo = Mix16(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), t, ti);
    const __m128i hi = Mix16(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), t, ti);
    const __m128i mixed = KeepFourth(_mm_packus_epi16(lo, hi), dv);
    // Unselected pixels are written back with the value just loaded.
    Store(d + i, _mm_or_si128(_mm_and_si128(m, mixed), _mm_andnot_si128(m, dv)));
  }
  MixWherePlain(d + i, s + i, valid + i, n - i, keep);
}

// ---- weighted blends ---------------------------------------------------------------------

void BlendWeightsPlain(uint32_t* d, const uint32_t* s, const uint8_t* k, int n) {
  for (int i = 0; i < n; ++i) {
    if (k[i] == 0) continue;
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
      // The weights add to 255, not 256, and each product is shifted alone. With s 200, d 100 and
      // k 128 this is 100 + 49 = 149; at k 255 a white s gives 254.
      const int v = ((Channel(s[i], c) * k[i]) >> 8) + ((Channel(d[i], c) * (255 - k[i])) >> 8);
      out |= static_cast<uint32_t>(v > 255 ? 255 : v) << (8 * c);
    }
    // out started from 0, so a blended pixel loses its fourth byte while a skipped one keeps it.
    d[i] = out;
  }
}

void BlendWeightsSse2(uint32_t* d, const uint32_t* s, const uint8_t* k, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ff = _mm_set1_epi16(255);
  const __m128i colours = _mm_set1_epi32(static_cast<int>(kColour));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    int32_t packed;
    std::memcpy(&packed, k + i, 4);
    if (packed == 0) continue;
    __m128i t = _mm_cvtsi32_si128(packed);
    t = _mm_unpacklo_epi8(t, t);
    t = _mm_unpacklo_epi16(t, t);
    // Weight 0 needs its own mask: the blend would turn a d channel of 100 into 100 * 255 >> 8 =
    // 99 and clear the fourth byte, where the pixel must stay as it was.
    const __m128i skip = _mm_cmpeq_epi32(t, zero);
    const __m128i tl = _mm_unpacklo_epi8(t, zero), th = _mm_unpackhi_epi8(t, zero);
    const __m128i dv = Load(d + i), sv = Load(s + i);
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), tl), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(ff, tl)), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), th), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(ff, th)), 8));
    // The two shifted parts add to at most 254, so the pack does not saturate, and the mask clears
    // the fourth byte.
    const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), colours);
    Store(d + i, _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, mixed)));
  }
  BlendWeightsPlain(d + i, s + i, k + i, n - i);
}

void MoveBlendBlock4Plain(uint32_t* const* to, const uint32_t* const* from, const uint32_t* const* piece,
                          int rows, int k) {
  const uint8_t weights[4] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k), static_cast<uint8_t>(k),
                              static_cast<uint8_t>(k)};
  for (int i = 0; i < rows; ++i) {
    // BlendWeightsPlain works in place, so the row is copied first; that way the pixels of from
    // are not altered and the result goes to to.
    uint32_t row[4] = {from[i][0], from[i][1], from[i][2], from[i][3]};
    BlendWeightsPlain(row, piece[i], weights, 4);
    for (int j = 0; j < 4; ++j) to[i][j] = row[j];
  }
}

void MoveBlendBlock4Sse2(uint32_t* const* to, const uint32_t* const* from, const uint32_t* const* piece,
                         int rows, int k) {
  const __m128i zero = _mm_setzero_si128();
  // One weight serves the block, so no zero test is made per pixel; k has to be 1..255 for the
  // same bytes as the plain form.
  const __m128i t = _mm_set1_epi16(static_cast<int16_t>(k));
  const __m128i ti = _mm_set1_epi16(static_cast<int16_t>(255 - k));
  const __m128i colours = _mm_set1_epi32(static_cast<int>(kColour));
  for (int i = 0; i < rows; ++i) {
    // Both rows are read in full before the store. Each row has its own pointers, so the rows need
    // not lie at an even distance in memory.
    const __m128i dv = Load(from[i]), sv = Load(piece[i]);
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), t), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), ti), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), t), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ti), 8));
    Store(to[i], _mm_and_si128(_mm_packus_epi16(lo, hi), colours));
  }
}

void KeyedBlock4Plain(uint32_t* const* to, const uint32_t* const* from, int rows, uint32_t key) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 4; ++j)
      if (from[i][j] != key) to[i][j] = from[i][j];
}

void KeyedBlock4Sse2(uint32_t* const* to, const uint32_t* const* from, int rows, uint32_t key) {
  const __m128i keyv = _mm_set1_epi32(static_cast<int>(key));
  for (int i = 0; i < rows; ++i) {
    const __m128i v = Load(from[i]);
    const __m128i keep = _mm_cmpeq_epi32(v, keyv);
    // Reads and rewrites all four pixels of to, with the old value where from holds the key.
    Store(to[i], _mm_or_si128(_mm_and_si128(keep, Load(to[i])), _mm_andnot_si128(keep, v)));
  }
}

// ---- keyed columns -----------------------------------------------------------------------

void KeyedColumnsPlain(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                       const int32_t* column, int y, int n, uint32_t key) {
  for (int c = 0; c < n; ++c) {
    if (y < from[c] || y >= to[c]) continue;
    // The source is read only after the row test, so column[c] need not be a valid index where the
    // column does not cover y. An empty range, from not below to, draws nothing.
    const uint32_t v = s[column[c]];
    if (v != key) d[c] = v;
  }
}

void KeyedColumns(uint32_t* d, const uint32_t* s, const int32_t* from, const int32_t* to,
                  const int32_t* column, int y, int n, uint32_t key) {
  // The choice is between eight columns at a time and one: the gain comes from the gather
  // instruction, which SSE2 does not have.
  HasAvx2() ? KeyedColumnsAvx2(d, s, from, to, column, y, n, key)
            : KeyedColumnsPlain(d, s, from, to, column, y, n, key);
}

void KeyedMaskPlain(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key) {
  for (int i = 0; i < n; ++i)
    if (mask[i] && s[i] != key) d[i] = s[i];
}

void KeyedMaskSse2(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key) {
  const __m128i keyv = _mm_set1_epi32(static_cast<int>(key));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = Load(s + i);
    // The mask serves directly as bits, so it must be 0 or all ones; the plain form would accept
    // any nonzero value. A pixel equal to the key has its mask cleared.
    const __m128i draw = _mm_andnot_si128(_mm_cmpeq_epi32(v, keyv), Load(mask + i));
    Store(d + i, _mm_or_si128(_mm_and_si128(draw, v), _mm_andnot_si128(draw, Load(d + i))));
  }
  KeyedMaskPlain(d + i, s + i, mask + i, n - i, key);
}

void KeyedMask(uint32_t* d, const uint32_t* s, const uint32_t* mask, int n, uint32_t key) {
  HasAvx2() ? KeyedMaskAvx2(d, s, mask, n, key) : KeyedMaskSse2(d, s, mask, n, key);
}

// ---- shading -----------------------------------------------------------------------------

void ShadePlain(uint32_t* d, const int8_t* shade, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t out = d[i] & kFourth;
    for (int c = 0; c < 3; ++c) {
      // The shade is signed and added to the three channels alike, so a channel of 250 with shade
      // 10 ends at 255 and one of 5 with shade -10 at 0.
      int v = Channel(d[i], c) + shade[i];
      out |= static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v) << (8 * c);
    }
    d[i] = out;
  }
}

void ShadeSse2(uint32_t* d, const int8_t* shade, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colours = _mm_set1_epi32(static_cast<int>(kColour));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    int32_t packed;
    std::memcpy(&packed, shade + i, 4);
    __m128i v = _mm_cvtsi32_si128(packed);
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);  // each shade in the four bytes of its pixel
    // Signed bytes split into what to add and what to take away.
    const __m128i negative = _mm_cmpgt_epi8(zero, v);
    const __m128i add = _mm_and_si128(_mm_andnot_si128(negative, v), colours);
    // Negating -128 in a byte gives 0x80 again, which the unsigned subtraction reads as 128, so
    // the full range of shades works.
    const __m128i sub = _mm_and_si128(_mm_and_si128(negative, _mm_sub_epi8(zero, v)), colours);
    // In each byte either add or sub is zero, so the saturation of one step cannot disturb the
    // other. Both are zero in the fourth byte, which therefore keeps its value.
    Store(d + i, _mm_subs_epu8(_mm_adds_epu8(Load(d + i), add), sub));
  }
  ShadePlain(d + i, shade + i, n - i);
}

// ---- dispatch ----------------------------------------------------------------------------
// SSE2 is part of every x86-64 processor; AVX2 is asked of the processor once.

void FadeToward(uint32_t* d, const uint32_t* s, int n, int level) {
  HasAvx2() ? FadeTowardAvx2(d, s, n, level) : FadeTowardSse2(d, s, n, level);
}
void CrossFade(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level, bool invert) {
  HasAvx2() ? CrossFadeAvx2(d, s, o, n, level, invert) : CrossFadeSse2(d, s, o, n, level, invert);
}
void GreyBlend(uint32_t* d, const uint32_t* s, const uint32_t* o, int n, int level) {
  HasAvx2() ? GreyBlendAvx2(d, s, o, n, level) : GreyBlendSse2(d, s, o, n, level);
}
void RuleMix(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
             const uint8_t* table, int n) {
  HasAvx2() ? RuleMixAvx2(d, s, o, mask, table, n) : RuleMixSse2(d, s, o, mask, table, n);
}
void RuleBlend(uint32_t* d, const uint32_t* s, const uint32_t* o, const uint32_t* mask,
               const int32_t* table, int n) {
  // Uses the SSE2 form on any processor; its weights come from a table of ints, one lookup per
  // pixel. RuleBlendLevelAvx2 covers the case where the table can be computed.
  RuleBlendSse2(d, s, o, mask, table, n);
}
void MaskedCopy(uint32_t* d, const uint32_t* s, int n, const uint32_t pattern[4]) {
  MaskedCopySse2(d, s, n, pattern);
}
void Shade(uint32_t* d, const int8_t* shade, int n) { ShadeSse2(d, shade, n); }

}  // namespace PixelKernels
