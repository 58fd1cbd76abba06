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
// A: the opacity, but 256 for 255.
OSTREL_AVX2 inline __m256i Weight(__m256i a) {
  return _mm256_sub_epi16(a, _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255)));
}

// Each blit as a pair: Prep works out what depends only on eight source pixels, Apply
// draws them over eight destination pixels. A stretched blit preps a gathered block once
// for all the destination rows that repeat its source row. Pixel is the formula, for the
// pixels left over at a row's end.
struct KeyedOp {
  static constexpr bool kReadsDst = true;
  __m256i k;
  uint32_t key;
  struct Src {
    __m256i sv, hit;
  };
  OSTREL_AVX2 explicit KeyedOp(uint32_t keyColour) : k(_mm256_set1_epi32(int(keyColour))), key(keyColour) {}
  OSTREL_AVX2 Src Prep(__m256i sv) const { return {sv, _mm256_cmpeq_epi32(sv, k)}; }
  OSTREL_AVX2 __m256i Apply(const Src& p, __m256i dv) const { return _mm256_blendv_epi8(p.sv, dv, p.hit); }
  uint32_t Pixel(uint32_t d, uint32_t s) const { return KeyedPixel(d, s, key); }
};

struct CopyOp {
  static constexpr bool kReadsDst = false;
  using Src = __m256i;
  OSTREL_AVX2 Src Prep(__m256i sv) const { return sv; }
  OSTREL_AVX2 __m256i Apply(const Src& p, __m256i) const { return p; }
  uint32_t Pixel(uint32_t, uint32_t s) const { return s; }
};

// The source's terms (s x f) >> 8 in 16-bit lanes, to which Finish adds the destination's.
struct Terms {
  __m256i lo, hi;
};
OSTREL_AVX2 inline __m256i Finish(const Terms& s, __m256i dv, __m256i dlo, __m256i dhi, __m256i mask) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i lo = _mm256_add_epi16(s.lo, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(z, dv), dlo));
  const __m256i hi = _mm256_add_epi16(s.hi, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(z, dv), dhi));
  return _mm256_and_si256(_mm256_packus_epi16(lo, hi), mask);
}
OSTREL_AVX2 inline Terms SourceTerms(__m256i sv, __m256i flo, __m256i fhi) {
  const __m256i z = _mm256_setzero_si256();
  return {_mm256_mulhi_epu16(_mm256_unpacklo_epi8(z, sv), flo), _mm256_mulhi_epu16(_mm256_unpackhi_epi8(z, sv), fhi)};
}

template <bool kFourth>
struct BlendOp {
  static constexpr bool kReadsDst = true;
  __m256i dfl, sfl, mask;
  uint32_t df, sf;
  using Src = Terms;
  OSTREL_AVX2 BlendOp(uint32_t dstFactor, uint32_t srcFactor)
      : dfl(FactorLanes(dstFactor)),
        sfl(FactorLanes(srcFactor)),
        mask(_mm256_set1_epi32(kFourth ? -1 : 0x00FFFFFF)),
        df(dstFactor),
        sf(srcFactor) {}
  OSTREL_AVX2 Src Prep(__m256i sv) const { return SourceTerms(sv, sfl, sfl); }
  OSTREL_AVX2 __m256i Apply(const Src& p, __m256i dv) const { return Finish(p, dv, dfl, dfl, mask); }
  uint32_t Pixel(uint32_t d, uint32_t s) const {
    return kFourth ? BlendPixelMmx(d, s, df, sf) : BlendPixelGeneric(d, s, df, sf);
  }
};

// The weighted blits keep each pixel's bytes in place: the even bytes (blue, red) and the
// odd ones (green, fourth) each in the high byte of their own 16-bit lanes, multiplied
// there, and the two halves put back together as bytes. The source's terms are then one
// register, added to the destination's with byte saturation (the sum of two truncated
// terms saturated at 255, as the formula says). The odd lanes keep only green: the fourth
// byte comes out zero whatever its lane's weight, so no mask is needed at the end.
OSTREL_AVX2 inline __m256i EvenHigh(__m256i v) { return _mm256_slli_epi16(v, 8); }
OSTREL_AVX2 inline __m256i OddHigh(__m256i v) { return _mm256_and_si256(v, _mm256_set1_epi32(0x0000FF00)); }
// (v x w) >> 8 for each byte of v, by the even and the odd lanes' weights.
OSTREL_AVX2 inline __m256i Scaled(__m256i v, __m256i we, __m256i wo) {
  const __m256i e = _mm256_mulhi_epu16(EvenHigh(v), we);
  const __m256i o = _mm256_mulhi_epu16(OddHigh(v), wo);
  return _mm256_or_si256(e, _mm256_slli_epi16(o, 8));
}
// The fourth byte of each pixel in both 16-bit lanes of that pixel.
OSTREL_AVX2 inline __m256i Opacity(__m256i sv) {
  const __m256i pick = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                        3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
  return _mm256_shuffle_epi8(sv, pick);
}

struct WeightedSrc {
  __m256i terms;   // the source's terms, as bytes
  __m256i de, do_;  // the destination's weights for the even and the odd lanes
};
OSTREL_AVX2 inline __m256i ApplyWeighted(const WeightedSrc& p, __m256i dv) {
  return _mm256_adds_epu8(p.terms, Scaled(dv, p.de, p.do_));
}

template <bool kMmx>
struct AlphaOp {
  static constexpr bool kReadsDst = true;
  using Src = WeightedSrc;
  OSTREL_AVX2 Src Prep(__m256i sv) const {
    const __m256i z = _mm256_setzero_si256();
    const __m256i a = Opacity(sv);
    const __m256i A = Weight(a);
    // The plain family weighs the destination by 255 - a (256 at a = 0), MMX by 256 - A.
    const __m256i D = kMmx ? _mm256_sub_epi16(_mm256_set1_epi16(256), A)
                           : _mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), a), _mm256_cmpeq_epi16(a, z));
    return {Scaled(sv, A, A), D, D};
  }
  OSTREL_AVX2 __m256i Apply(const Src& p, __m256i dv) const { return ApplyWeighted(p, dv); }
  uint32_t Pixel(uint32_t d, uint32_t s) const { return kMmx ? AlphaPixelMmx(d, s) : AlphaPixelGeneric(d, s); }
};

// The tables' multipliers computed in lanes: sF = (A x sf) >> 8, dF = 255 - ((A x (255 - df)) >> 8).
struct TintedOp {
  static constexpr bool kReadsDst = true;
  __m256i sfe, ide, greens;
  const TintTables* tables;
  using Src = WeightedSrc;
  // Factors in the lanes' high bytes: the high half of A x (f << 8) is (A x f) >> 8. Green's
  // two factors share one register: the destination's in the lower lane, where the
  // destination's green is multiplied, the source's in the upper one.
  OSTREL_AVX2 static __m256i Lanes(uint32_t lo, uint32_t hi) {
    return _mm256_set1_epi32(int(((lo & 0xFF) << 8) | ((hi & 0xFF) << 24)));
  }
  OSTREL_AVX2 explicit TintedOp(const TintParams& p)
      : sfe(Lanes(p.srcFactor, p.srcFactor >> 16)),
        ide(Lanes(~p.dstFactor, ~p.dstFactor >> 16)),
        greens(Lanes(~p.dstFactor >> 8, p.srcFactor >> 8)),
        tables(p.tables) {}
  OSTREL_AVX2 Src Prep(__m256i sv) const {
    const __m256i A = Weight(Opacity(sv));
    const __m256i k255 = _mm256_set1_epi16(255);
    const __m256i g = _mm256_mulhi_epu16(A, greens);
    // The source's green alone, in the upper lane's high byte; its term comes out in the
    // third byte and moves down to the second.
    const __m256i greenHigh = _mm256_setr_epi8(-1, -1, -1, 1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13,
                                               -1, -1, -1, 1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13);
    const __m256i even = _mm256_mulhi_epu16(EvenHigh(sv), _mm256_mulhi_epu16(A, sfe));
    const __m256i green = _mm256_mulhi_epu16(_mm256_shuffle_epi8(sv, greenHigh), g);
    return {_mm256_or_si256(even, _mm256_srli_epi32(green, 8)), _mm256_sub_epi16(k255, _mm256_mulhi_epu16(A, ide)),
            _mm256_sub_epi16(k255, g)};
  }
  OSTREL_AVX2 __m256i Apply(const Src& p, __m256i dv) const { return ApplyWeighted(p, dv); }
  uint32_t Pixel(uint32_t d, uint32_t s) const {
    const uint32_t a = s >> 24;
    return BlendPixelGeneric(d, s, tables->dstMul[a], tables->srcMul[a]);
  }
};

template <class Op>
OSTREL_AVX2 void Straight(uint32_t* d, const uint32_t* s, int n, const Op& op) {
  int i = 0;
  for (; i + 8 <= n; i += 8)
    Store(d + i, op.Apply(op.Prep(Load(s + i)), Op::kReadsDst ? Load(d + i) : _mm256_setzero_si256()));
  for (; i < n; ++i) d[i] = op.Pixel(d[i], s[i]);
}

OSTREL_AVX2 void KeyedAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t key) { Straight(d, s, n, KeyedOp(key)); }

template <bool kFourth>
OSTREL_AVX2 void BlendAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t df, uint32_t sf) {
  Straight(d, s, n, BlendOp<kFourth>(df, sf));
}

template <bool kMmx>
OSTREL_AVX2 void AlphaAvx2(uint32_t* d, const uint32_t* s, int n) {
  Straight(d, s, n, AlphaOp<kMmx>());
}

OSTREL_AVX2 void TintedAvx2(uint32_t* d, const uint32_t* s, int n, const TintParams& p) {
  Straight(d, s, n, TintedOp(p));
}

// Eight columns of a source row by the plan: one or two loads and a shuffle by index, or
// one by one where the columns spread too far.
OSTREL_AVX2 inline __m256i GatherBlock(const uint32_t* row, const GatherPlan& plan, int b) {
  const uint32_t* from = row + plan.base[b];
  const __m256i idx = Load(reinterpret_cast<const uint32_t*>(plan.offsets) + 8 * b);
  const uint8_t kind = plan.kind[b];
  if (kind == kGatherRun) return Load(from);
  if (kind == kGatherOneLoad) return _mm256_permutevar8x32_epi32(Load(from), idx);
  if (kind == kGatherTwoLoads) {
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i low = _mm256_permutevar8x32_epi32(Load(from), _mm256_and_si256(idx, seven));
    const __m256i high = _mm256_permutevar8x32_epi32(Load(from + 8), _mm256_and_si256(idx, seven));
    return _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(idx, seven));
  }
  alignas(32) uint32_t each[8];
  for (int k = 0; k < 8; ++k) each[k] = row[plan.cols[8 * b + k]];
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(each));
}

OSTREL_AVX2 void GatherAvx2(uint32_t* out, const uint32_t* row, const GatherPlan& plan) {
  const GatherPlan p = plan;  // a local copy: out may alias the plan's arrays as far as the compiler knows
  const int blocks = p.n / 8;
  for (int b = 0; b < blocks; ++b) Store(out + 8 * b, GatherBlock(row, p, b));
  for (int i = blocks * 8; i < p.n; ++i) out[i] = row[p.cols[i]];
}

template <class Op>
OSTREL_AVX2 inline void Draw(uint32_t* to, const typename Op::Src& prepared, const Op& op) {
  Store(to, op.Apply(prepared, Op::kReadsDst ? Load(to) : _mm256_setzero_si256()));
}

// kRows destination rows (0: any number, count of them). One and two rows, the common
// cases, keep their pointers in registers: a loop over the row table costs more than the
// gather itself.
template <int kRows, class Op>
OSTREL_AVX2 void StretchBlocks(uint32_t* const* rows, int count, const uint32_t* row, const GatherPlan& p,
                               const Op& op) {
  uint32_t* const first = rows[0];
  uint32_t* const second = kRows == 2 ? rows[1] : nullptr;
  const int blocks = p.n / 8;
  const auto block = [&](int b, __m256i gathered) OSTREL_AVX2 {
    const typename Op::Src prepared = op.Prep(gathered);
    if (kRows == 0) {
      for (int r = 0; r < count; ++r) Draw(rows[r] + 8 * b, prepared, op);
    } else {
      Draw(first + 8 * b, prepared, op);
      if (kRows == 2) Draw(second + 8 * b, prepared, op);
    }
  };
  // Most blocks of an enlargement or a mild reduction: one load and a shuffle each, with
  // no look at the kind.
  const int32_t* const offsets = p.offsets;
  const int32_t* const base = p.base;
  int b = 0;
  for (; b < p.loadBlocks; ++b)
    block(b, _mm256_permutevar8x32_epi32(Load(row + base[b]), Load(reinterpret_cast<const uint32_t*>(offsets) + 8 * b)));
  for (; b < blocks; ++b) block(b, GatherBlock(row, p, b));
}

template <class Op>
OSTREL_AVX2 void StretchRows(uint32_t* const* rows, int count, const uint32_t* row, const GatherPlan& plan,
                             const Op& op) {
  if (count <= 0) return;
  const GatherPlan p = plan;
  if (count == 1) StretchBlocks<1>(rows, count, row, p, op);
  else if (count == 2) StretchBlocks<2>(rows, count, row, p, op);
  else StretchBlocks<0>(rows, count, row, p, op);
  for (int i = p.n / 8 * 8; i < p.n; ++i) {
    const uint32_t s = row[p.cols[i]];
    for (int r = 0; r < count; ++r) rows[r][i] = op.Pixel(rows[r][i], s);
  }
}

OSTREL_AVX2 void StretchKeyed(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                              const StretchArgs& a) {
  StretchRows(rows, count, src, plan, KeyedOp(a.key));
}
OSTREL_AVX2 void StretchCopy(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                             const StretchArgs&) {
  StretchRows(rows, count, src, plan, CopyOp());
}
template <bool kFourth>
OSTREL_AVX2 void StretchBlend(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                              const StretchArgs& a) {
  StretchRows(rows, count, src, plan, BlendOp<kFourth>(a.dstFactor, a.srcFactor));
}
template <bool kMmx>
OSTREL_AVX2 void StretchAlpha(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                              const StretchArgs&) {
  StretchRows(rows, count, src, plan, AlphaOp<kMmx>());
}
OSTREL_AVX2 void StretchTinted(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                               const StretchArgs& a) {
  StretchRows(rows, count, src, plan, TintedOp(*a.tint));
}

}  // namespace

const BlitKernelSet* Avx2BlitKernels() {
  static const StretchKernelSet stretch{StretchKeyed,        StretchCopy,         StretchBlend<false>,
                                        StretchBlend<true>,  StretchAlpha<false>, StretchAlpha<true>,
                                        StretchTinted};
  static const BlitKernelSet set{"avx2",
                                 KeyedAvx2,
                                 PlainBlitKernels().copy,
                                 BlendAvx2<false>,
                                 BlendAvx2<true>,
                                 AlphaAvx2<false>,
                                 AlphaAvx2<true>,
                                 TintedAvx2,
                                 GatherAvx2,
                                 &stretch};
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &set : nullptr;
}

#else

const BlitKernelSet* Avx2BlitKernels() { return nullptr; }

#endif
