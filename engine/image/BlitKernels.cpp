/*
 * Picks the blit kernel set: an explicitly chosen one wins, otherwise AVX2, then SSE2, then plain,
 * looked up once on first need and remembered.
 */
#include "engine/image/BlitKernels.h"

namespace {
const BlitKernelSet* chosen = nullptr;

const BlitKernelSet& Fastest() {
  static const BlitKernelSet* best = [] {
    if (const BlitKernelSet* k = Avx2BlitKernels()) return k;
    if (const BlitKernelSet* k = Sse2BlitKernels()) return k;
    return &PlainBlitKernels();
  }();
  return *best;
}
}  // namespace

const BlitKernelSet& ActiveBlitKernels() { return chosen ? *chosen : Fastest(); }

void SetActiveBlitKernels(const BlitKernelSet* set) { chosen = set; }
