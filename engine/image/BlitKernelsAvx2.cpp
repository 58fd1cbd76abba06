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
OSTREL_AVX2 inline __m256i MixLanes(__m256i a8, __m256i fa, __m256i b8, __m256i fb) {
  return _mm256_add_epi16(_mm256_mulhi_epu16(a8, fa), _mm256_mulhi_epu16(b8, fb));
}
// The fourth byte of each pixel in all four 16-bit lanes of that pixel: pixels 0 and 1
// of each 128-bit half for lo, 2 and 3 for hi (the order the unpacks give).
OSTREL_AVX2 inline void OpacityLanes(__m256i sv, __m256i& lo, __m256i& hi) {
  const __m256i pickLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                          3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i pickHi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,
                                          11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  lo = _mm256_shuffle_epi8(sv, pickLo);
  hi = _mm256_shuffle_epi8(sv, pickHi);
}

// A: the opacity, but 256 for 255.
OSTREL_AVX2 inline __m256i Weight(__m256i a) {
  return _mm256_sub_epi16(a, _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255)));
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
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(z, sv), sfl, _mm256_unpacklo_epi8(z, dv), dfl);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(z, sv), sfl, _mm256_unpackhi_epi8(z, dv), dfl);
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
  const __m256i k255 = _mm256_set1_epi16(255), k256 = _mm256_set1_epi16(256);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    __m256i alo, ahi;
    OpacityLanes(sv, alo, ahi);
    const __m256i Alo = Weight(alo), Ahi = Weight(ahi);
    // The plain family weighs the destination by 255 - a (256 at a = 0), MMX by 256 - A.
    const __m256i Dlo = kMmx ? _mm256_sub_epi16(k256, Alo)
                             : _mm256_sub_epi16(_mm256_sub_epi16(k255, alo), _mm256_cmpeq_epi16(alo, z));
    const __m256i Dhi = kMmx ? _mm256_sub_epi16(k256, Ahi)
                             : _mm256_sub_epi16(_mm256_sub_epi16(k255, ahi), _mm256_cmpeq_epi16(ahi, z));
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(z, sv), Alo, _mm256_unpacklo_epi8(z, dv), Dlo);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(z, sv), Ahi, _mm256_unpackhi_epi8(z, dv), Dhi);
    Store(d + i, _mm256_and_si256(_mm256_packus_epi16(lo, hi), colour));
  }
  for (; i < n; ++i) d[i] = kMmx ? AlphaPixelMmx(d[i], s[i]) : AlphaPixelGeneric(d[i], s[i]);
}

OSTREL_AVX2 void TintedAvx2(uint32_t* d, const uint32_t* s, int n, const TintParams& p) {
  const __m256i z = _mm256_setzero_si256();
  // Factors in the lanes' high bytes: the high half of A x (f << 8) is (A x f) >> 8.
  const __m256i sfl = _mm256_slli_epi16(FactorLanes(p.srcFactor), 8);
  const __m256i idl = _mm256_slli_epi16(FactorLanes(~p.dstFactor), 8);
  const __m256i k255 = _mm256_set1_epi16(255);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + i), dv = Load(d + i);
    __m256i olo, ohi;
    OpacityLanes(sv, olo, ohi);
    const __m256i alo = Weight(olo), ahi = Weight(ohi);
    const __m256i sflo = _mm256_mulhi_epu16(alo, sfl);
    const __m256i sfhi = _mm256_mulhi_epu16(ahi, sfl);
    const __m256i dflo = _mm256_sub_epi16(k255, _mm256_mulhi_epu16(alo, idl));
    const __m256i dfhi = _mm256_sub_epi16(k255, _mm256_mulhi_epu16(ahi, idl));
    const __m256i lo = MixLanes(_mm256_unpacklo_epi8(z, sv), sflo, _mm256_unpacklo_epi8(z, dv), dflo);
    const __m256i hi = MixLanes(_mm256_unpackhi_epi8(z, sv), sfhi, _mm256_unpackhi_epi8(z, dv), dfhi);
    Store(d + i, _mm256_and_si256(_mm256_packus_epi16(lo, hi), colour));
  }
  for (; i < n; ++i) {
    const uint32_t a8 = s[i] >> 24;
    d[i] = BlendPixelGeneric(d[i], s[i], p.tables->dstMul[a8], p.tables->srcMul[a8]);
  }
}

// Eight columns at a time by the plan: one or two loads and a shuffle by index.
OSTREL_AVX2 void GatherAvx2(uint32_t* out, const uint32_t* row, const GatherPlan& plan) {
  const __m256i seven = _mm256_set1_epi32(7);
  const int blocks = plan.n / 8;
  for (int b = 0; b < blocks; ++b) {
    const uint32_t* from = row + plan.base[b];
    const __m256i idx = Load(reinterpret_cast<const uint32_t*>(plan.offsets) + 8 * b);
    uint32_t* to = out + 8 * b;
    switch (plan.kind[b]) {
      case kGatherOneLoad:
        Store(to, _mm256_permutevar8x32_epi32(Load(from), idx));
        break;
      case kGatherTwoLoads: {
        const __m256i low = _mm256_permutevar8x32_epi32(Load(from), _mm256_and_si256(idx, seven));
        const __m256i high = _mm256_permutevar8x32_epi32(Load(from + 8), _mm256_and_si256(idx, seven));
        Store(to, _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(idx, seven)));
        break;
      }
      default:
        for (int k = 0; k < 8; ++k) to[k] = row[plan.cols[8 * b + k]];
        break;
    }
  }
  for (int i = blocks * 8; i < plan.n; ++i) out[i] = row[plan.cols[i]];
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
                                 TintedAvx2,
                                 GatherAvx2};
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &set : nullptr;
}

#else

const BlitKernelSet* Avx2BlitKernels() { return nullptr; }

#endif
