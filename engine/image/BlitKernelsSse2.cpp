// Four pixels per step: bytes widened to 16-bit lanes, multiplied, and packed back with
// unsigned saturation, which is the reference's min(255, ...) exactly (each term is at
// most 255, so a sum never reaches the signed 16-bit limit).
#include "engine/image/BlitKernels.h"
#include "engine/image/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

namespace {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The bytes of one packed factor in the 16-bit lanes of two pixels.
inline __m128i FactorLanes(uint32_t f) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(int(f)), _mm_setzero_si128());
}

// (a x fa) >> 8 + (b x fb) >> 8 per 16-bit lane, from a and b unpacked into the lanes'
// high bytes: the high half of (a << 8) x fa is exactly (a x fa) >> 8 for factors up to 256.
inline __m128i MixLanes(__m128i a8, __m128i fa, __m128i b8, __m128i fb) {
  return _mm_add_epi16(_mm_mulhi_epu16(a8, fa), _mm_mulhi_epu16(b8, fb));
}

// Per-pixel weights (32-bit lanes) spread over that pixel's four 16-bit lanes.
inline void SpreadWeights(__m128i w32, __m128i& lo, __m128i& hi) {
  const __m128i w = _mm_or_si128(w32, _mm_slli_epi32(w32, 16));
  lo = _mm_unpacklo_epi32(w, w);
  hi = _mm_unpackhi_epi32(w, w);
}

const __m128i kColourMask = _mm_set1_epi32(0x00FFFFFF);

void KeyedSse2(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
  const __m128i k = _mm_set1_epi32(int(key));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = Load(s + i);
    const __m128i m = _mm_cmpeq_epi32(sv, k);
    Store(d + i, _mm_or_si128(_mm_and_si128(m, Load(d + i)), _mm_andnot_si128(m, sv)));
  }
  for (; i < n; ++i) d[i] = KeyedPixel(d[i], s[i], key);
}

void CopySse2(uint32_t* d, const uint32_t* s, int n) {
  if (n > 0 && d != s) std::memmove(d, s, size_t(n) * 4);
}

template <bool kFourth>
void BlendSse2(uint32_t* d, const uint32_t* s, int n, uint32_t df, uint32_t sf) {
  const __m128i z = _mm_setzero_si128();
  const __m128i dfl = FactorLanes(df), sfl = FactorLanes(sf);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = Load(s + i), dv = Load(d + i);
    const __m128i lo = MixLanes(_mm_unpacklo_epi8(z, sv), sfl, _mm_unpacklo_epi8(z, dv), dfl);
    const __m128i hi = MixLanes(_mm_unpackhi_epi8(z, sv), sfl, _mm_unpackhi_epi8(z, dv), dfl);
    __m128i r = _mm_packus_epi16(lo, hi);
    if (!kFourth) r = _mm_and_si128(r, kColourMask);
    Store(d + i, r);
  }
  for (; i < n; ++i) d[i] = kFourth ? BlendPixelMmx(d[i], s[i], df, sf) : BlendPixelGeneric(d[i], s[i], df, sf);
}

// The source weight A (a, but 256 for 255) of four pixels in 32-bit lanes.
inline __m128i SourceWeights(__m128i sv, __m128i& a) {
  a = _mm_srli_epi32(sv, 24);
  return _mm_sub_epi32(a, _mm_cmpeq_epi32(a, _mm_set1_epi32(255)));
}

template <bool kMmx>
void AlphaSse2(uint32_t* d, const uint32_t* s, int n) {
  const __m128i z = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = Load(s + i), dv = Load(d + i);
    __m128i a;
    const __m128i A = SourceWeights(sv, a);
    const __m128i D = kMmx ? _mm_sub_epi32(_mm_set1_epi32(256), A)
                           : _mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(255), a), _mm_cmpeq_epi32(a, z));
    __m128i alo, ahi, dlo, dhi;
    SpreadWeights(A, alo, ahi);
    SpreadWeights(D, dlo, dhi);
    const __m128i lo = MixLanes(_mm_unpacklo_epi8(z, sv), alo, _mm_unpacklo_epi8(z, dv), dlo);
    const __m128i hi = MixLanes(_mm_unpackhi_epi8(z, sv), ahi, _mm_unpackhi_epi8(z, dv), dhi);
    Store(d + i, _mm_and_si128(_mm_packus_epi16(lo, hi), kColourMask));
  }
  for (; i < n; ++i) d[i] = kMmx ? AlphaPixelMmx(d[i], s[i]) : AlphaPixelGeneric(d[i], s[i]);
}

// The tables' multipliers computed in lanes: sF = (A x sf) >> 8, dF = 255 - ((A x (255 - df)) >> 8).
void TintedSse2(uint32_t* d, const uint32_t* s, int n, const TintParams& p) {
  const __m128i z = _mm_setzero_si128();
  // Factors in the lanes' high bytes: the high half of A x (f << 8) is (A x f) >> 8.
  const __m128i sfl = _mm_slli_epi16(FactorLanes(p.srcFactor), 8);
  const __m128i idl = _mm_slli_epi16(FactorLanes(~p.dstFactor), 8);  // 255 - df per byte
  const __m128i k255 = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = Load(s + i), dv = Load(d + i);
    __m128i a;
    const __m128i A = SourceWeights(sv, a);
    __m128i alo, ahi;
    SpreadWeights(A, alo, ahi);
    const __m128i sflo = _mm_mulhi_epu16(alo, sfl);
    const __m128i sfhi = _mm_mulhi_epu16(ahi, sfl);
    const __m128i dflo = _mm_sub_epi16(k255, _mm_mulhi_epu16(alo, idl));
    const __m128i dfhi = _mm_sub_epi16(k255, _mm_mulhi_epu16(ahi, idl));
    const __m128i lo = MixLanes(_mm_unpacklo_epi8(z, sv), sflo, _mm_unpacklo_epi8(z, dv), dflo);
    const __m128i hi = MixLanes(_mm_unpackhi_epi8(z, sv), sfhi, _mm_unpackhi_epi8(z, dv), dfhi);
    Store(d + i, _mm_and_si128(_mm_packus_epi16(lo, hi), kColourMask));
  }
  for (; i < n; ++i) {
    const uint32_t a8 = s[i] >> 24;
    d[i] = BlendPixelGeneric(d[i], s[i], p.tables->dstMul[a8], p.tables->srcMul[a8]);
  }
}

}  // namespace

const BlitKernelSet* Sse2BlitKernels() {
  // SSE2 has no shuffle by a vector of indices: the stretched rows are gathered plainly.
  static const BlitKernelSet set{"sse2",           KeyedSse2,        CopySse2,
                                 BlendSse2<false>, BlendSse2<true>,  AlphaSse2<false>,
                                 AlphaSse2<true>,  TintedSse2,       PlainBlitKernels().gather,
                                 nullptr};
  return &set;
}

#else

const BlitKernelSet* Sse2BlitKernels() { return nullptr; }

#endif
