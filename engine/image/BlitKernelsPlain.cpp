// The reference forms: one pixel at a time, straight from the formulas.
#include <cstring>

#include "engine/image/BlitKernels.h"
#include "engine/image/PixelMath.h"

namespace {

void KeyedPlain(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
  for (int i = 0; i < n; ++i) d[i] = KeyedPixel(d[i], s[i], key);
}

void CopyPlain(uint32_t* d, const uint32_t* s, int n) {
  // The count is tested before the cast, since a negative n would become a huge size_t. memmove
  // keeps overlapping rows correct.
  if (n > 0 && d != s) std::memmove(d, s, size_t(n) * 4);
}

void BlendGenericPlain(uint32_t* d, const uint32_t* s, int n, uint32_t df, uint32_t sf) {
  for (int i = 0; i < n; ++i) d[i] = BlendPixelGeneric(d[i], s[i], df, sf);
}

void BlendMmxPlain(uint32_t* d, const uint32_t* s, int n, uint32_t df, uint32_t sf) {
  for (int i = 0; i < n; ++i) d[i] = BlendPixelMmx(d[i], s[i], df, sf);
}

void AlphaGenericPlain(uint32_t* d, const uint32_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = AlphaPixelGeneric(d[i], s[i]);
}

void AlphaMmxPlain(uint32_t* d, const uint32_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = AlphaPixelMmx(d[i], s[i]);
}

void TintedPlain(uint32_t* d, const uint32_t* s, int n, const TintParams& p) {
  for (int i = 0; i < n; ++i) {
    const uint32_t a = s[i] >> 24;
    // The raw top byte of the source indexes both tables; raising 255 to 256 was already done when
    // they were built.
    d[i] = BlendPixelGeneric(d[i], s[i], p.tables->dstMul[a], p.tables->srcMul[a]);
  }
}

void GatherPlain(uint32_t* out, const uint32_t* row, const GatherPlan& plan) {
  // Reads only the column list, so the plan's block data plays no part here.
  for (int i = 0; i < plan.n; ++i) out[i] = row[plan.cols[i]];
}

// The null last entry makes Walk gather lines and call the row kernels instead of a stretch
// kernel.
const BlitKernelSet kPlain{"plain",       KeyedPlain,        CopyPlain,
                           BlendGenericPlain, BlendMmxPlain, AlphaGenericPlain,
                           AlphaMmxPlain, TintedPlain,       GatherPlain,
                           nullptr};

}  // namespace

void BuildTintTables(TintTables& t, uint32_t dstFactor, uint32_t srcFactor) {
  for (uint32_t k = 0; k < 256; ++k) {
    // With 256 a full opacity keeps the factor exactly; 255 would turn a factor of 255 into 254.
    const uint32_t a = k == 255 ? 256 : k;
    uint32_t src = 0, dst = 0;
    // Stops after three bytes, so the fourth byte of both multipliers stays zero.
    for (int shift = 0; shift <= 16; shift += 8) {
      const uint32_t sf = (srcFactor >> shift) & 0xFF;
      const uint32_t df = (dstFactor >> shift) & 0xFF;
      src |= ((a * sf) >> 8) << shift;
      // Fades from 255 at k = 0 to df at k = 255: for df = 55, k = 128 gives 255 - 100 = 155.
      dst |= (255 - ((a * (255 - df)) >> 8)) << shift;
    }
    t.srcMul[k] = src;
    t.dstMul[k] = dst;
  }
}

const BlitKernelSet& PlainBlitKernels() { return kPlain; }
