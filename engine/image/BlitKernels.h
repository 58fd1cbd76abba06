#pragma once
// The per-row work of the five blits. Each kernel set gives the same pixels: the plain one
// is the reference, the SIMD ones are what the program runs. Rows never alias partially
// (the walker copies an overlapping source first); d == s is allowed.
#include <cstdint>

// Per-pixel multipliers of the tinted blit, indexed by the source pixel's fourth byte.
struct TintTables {
  uint32_t srcMul[256];  // packed 0x00RRGGBB
  uint32_t dstMul[256];
};
void BuildTintTables(TintTables& t, uint32_t dstFactor, uint32_t srcFactor);

struct TintParams {
  uint32_t dstFactor;
  uint32_t srcFactor;
  const TintTables* tables;  // built from the two factors
};

using KeyedRowFn = void (*)(uint32_t* d, const uint32_t* s, int n, uint32_t key);
using CopyRowFn = void (*)(uint32_t* d, const uint32_t* s, int n);
using BlendRowFn = void (*)(uint32_t* d, const uint32_t* s, int n, uint32_t dstFactor,
                            uint32_t srcFactor);
using AlphaRowFn = void (*)(uint32_t* d, const uint32_t* s, int n);
using TintedRowFn = void (*)(uint32_t* d, const uint32_t* s, int n, const TintParams& p);
// The columns a stretched blit reads from each source row, found once per blit, and
// for every block of eight columns how a kernel may fetch them: kind 0 one load of eight
// pixels from base, kind 1 two loads (sixteen pixels), kind 2 one by one, kind 3 the eight
// pixels from base as they are (a 1:1 step). The offsets are the columns less their
// block's base.
struct GatherPlan {
  int n = 0;
  const int32_t* cols = nullptr;
  const int32_t* offsets = nullptr;
  const int32_t* base = nullptr;
  const uint8_t* kind = nullptr;
  // The leading blocks of kind 0 or 3 (a run is a load with offsets 0 to 7): a kernel may
  // fetch them all with one load and a shuffle, without looking at their kinds.
  int loadBlocks = 0;
};
inline constexpr uint8_t kGatherOneLoad = 0, kGatherTwoLoads = 1, kGatherEach = 2, kGatherRun = 3;

// out[i] := row[plan.cols[i]].
using GatherRowFn = void (*)(uint32_t* out, const uint32_t* row, const GatherPlan& plan);

// A stretched blit's work for one source row: its gathered pixels drawn into each of the
// count destination rows that repeat it, so the source side is worked out only once.
// The rows start at the destination rectangle's left edge; none overlaps the source row.
struct StretchArgs {
  uint32_t key;
  uint32_t dstFactor, srcFactor;
  const TintParams* tint;
};
using StretchRowsFn = void (*)(uint32_t* const* rows, int count, const uint32_t* src, const GatherPlan& plan,
                               const StretchArgs& args);
struct StretchKernelSet {
  StretchRowsFn keyed;
  StretchRowsFn copy;
  StretchRowsFn blendGeneric;
  StretchRowsFn blendMmx;
  StretchRowsFn alphaGeneric;
  StretchRowsFn alphaMmx;
  StretchRowsFn tinted;
};

struct BlitKernelSet {
  const char* name;
  KeyedRowFn keyed;
  CopyRowFn copy;
  BlendRowFn blendGeneric;  // fourth byte 0
  BlendRowFn blendMmx;      // fourth byte blended with the factors' fourth bytes
  AlphaRowFn alphaGeneric;  // destination weight 255 - a (256 at a = 0)
  AlphaRowFn alphaMmx;      // destination weight 256 - A
  TintedRowFn tinted;
  GatherRowFn gather;
  // Null: the stretched blits gather each source row into a line and run the row kernels.
  const StretchKernelSet* stretch;
};

const BlitKernelSet& PlainBlitKernels();
const BlitKernelSet* Sse2BlitKernels();  // null where not built
const BlitKernelSet* Avx2BlitKernels();  // null where the processor has no AVX2
// The set the blits use: the fastest this processor runs unless a test chose one.
const BlitKernelSet& ActiveBlitKernels();
// Null goes back to the fastest.
void SetActiveBlitKernels(const BlitKernelSet* set);
