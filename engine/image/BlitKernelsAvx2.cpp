// The SSE2 kernels widened to eight pixels per step. Compiled for AVX2 function by
// function, and only handed out when the processor reports AVX2. The unpack and pack
// instructions work inside each 128-bit half, so pixels come back in their places.
#include "engine/image/BlitKernels.h"
#include "engine/image/PixelMath.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define OSTREL_AVX2 __attribute__((target("avx2")))

namespace {

OSTREL_AVX2 inline __m256i Load(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
OSTREL_AVX2 inline void Store(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
OSTREL_AVX2 inline __m256i FactorLanes(uint32_t f) {
  return _mm256_unpacklo_epi8(_mm256_set1_epi32(int(f)), _mm256_setzero_si256());
}
OSTREL_AVX2 inline __m256i MixLanes(__m256i a, __m256i fa, __m256i b, __m256i fb) {
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(a, fa), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(b, fb), 8));
}
OSTREL_AVX2 inline void SpreadWeights(__m256i w32, __m256i& lo, __m256i& hi) {
  const __m256i w = _mm256_or_si256(w32, _mm256_slli_epi32(w32, 16));
  lo = _mm256_unpacklo_epi32(w, w);
  hi = _mm256_unpackhi_epi32(w, w);
}
OSTREL_AVX2 inline __m256i SourceWeights(__m256i sv, __m256i& a) {
  a = _mm256_srli_epi32(sv, 24);
  return _mm256_sub_epi32(a, _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)));
}

OSTREL_AVX2 void KeyedAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
  const __m256i k = _mm256_set1_epi32(int(key));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i);
    Store(d + i, _mm256_blendv_epi8(sv, Load(d + i), _mm256_cmpeq_epi32(sv, k)));
  }
  for (; i < n; ++i) d[i] = KeyedPixel(d[i], s[i], key);
}

template <bool kFourth>
OSTREL_AVX2 void BlendAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t df, uint32_t sf) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i dfl = FactorLanes(df), sfl = FactorLanes(sf);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(sv, z), sfl, _mm256_unpacklo_epi8(dv, z), dfl);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(sv, z), sfl, _mm256_unpackhi_epi8(dv, z), dfl);
    __m256i r = _mm256_packus_epi16(lo, hi);
    if (!kFourth) r = _mm256_and_si256(r, colour);
    Store(d + i, r);
  }
  for (; i < n; ++i) d[i] = kFourth ? BlendPixelMmx(d[i], s[i], df, sf) : BlendPixelGeneric(d[i], s[i], df, sf);
}

template <bool kMmx>
OSTREL_AVX2 void AlphaAvx2(uint32_t* d, const uint32_t* s, int n) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    __m256i a;
    const __m256i A = SourceWeights(sv, a);
    const __m256i D = kMmx ? _mm256_sub_epi32(_mm256_set1_epi32(256), A)
                           : _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(255), a),
                                              _mm256_cmpeq_epi32(a, z));
    __m256i alo, ahi, dlo, dhi;
    SpreadWeights(A, alo, ahi);
    SpreadWeights(D, dlo, dhi);
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(sv, z), alo, _mm256_unpacklo_epi8(dv, z), dlo);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(sv, z), ahi, _mm256_unpackhi_epi8(dv, z), dhi);
    Store(d + i, _mm256_and_si256(_mm256_packus_epi16(lo, hi), colour));
  }
  for (; i < n; ++i) d[i] = kMmx ? AlphaPixelMmx(d[i], s[i]) : AlphaPixelGeneric(d[i], s[i]);
}

OSTREL_AVX2 void TintedAvx2(uint32_t* d, const uint32_t* s, int n, const TintParams& p) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i sfl = FactorLanes(p.srcFactor);
  const __m256i idl = FactorLanes(~p.dstFactor);
  const __m256i k255 = _mm256_set1_epi16(255);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    __m256i a;
    const __m256i A = SourceWeights(sv, a);
    __m256i alo, ahi;
    SpreadWeights(A, alo, ahi);
    const __m256i sflo = _mm256_srli_epi16(_mm256_mullo_epi16(alo, sfl), 8);
    const __m256i sfhi = _mm256_srli_epi16(_mm256_mullo_epi16(ahi, sfl), 8);
    const __m256i dflo = _mm256_sub_epi16(k255, _mm256_srli_epi16(_mm256_mullo_epi16(alo, idl), 8));
    const __m256i dfhi = _mm256_sub_epi16(k255, _mm256_srli_epi16(_mm256_mullo_epi16(ahi, idl), 8));
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(sv, z), sflo, _mm256_unpacklo_epi8(dv, z), dflo);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(sv, z), sfhi, _mm256_unpackhi_epi8(dv, z), dfhi);
    Store(d + i, _mm256_and_si256(_mm256_packus_epi16(lo, hi), colour));
  }
  for (; i < n; ++i) {
    const uint32_t a8 = s[i] >> 24;
    d[i] = BlendPixelGeneric(d[i], s[i], p.tables->dstMul[a8], p.tables->srcMul[a8]);
  }
}

}  // namespace

const BlitKernelSet* Avx2BlitKernels() {
  static const BlitKernelSet set{"avx2",
                                 KeyedAvx2,
                                 PlainBlitKernels().copy,
                                 BlendAvx2<false>,
                                 BlendAvx2<true>,
                                 AlphaAvx2<false>,
                                 AlphaAvx2<true>,
                                 TintedAvx2};
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &set : nullptr;
}

#else

const BlitKernelSet* Avx2BlitKernels() { return nullptr; }

#endif
