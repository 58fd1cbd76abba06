/*
 * Moves a block within dst and blends src over it, in one kernel pass when Move's tests allow,
 * otherwise as two separate blits.
 */
#include "engine/effects/BlockMover.h"

#include <algorithm>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/PixelKernels.h"

BlockMover::BlockMover(ImageHandle* dst, ImageHandle* src)
    : dst_(dst), src_(src), d_(EffectDraw::SurfaceOf(dst)), s_(EffectDraw::SurfaceOf(src)) {
  if (d_) width_ = d_->Width(), height_ = d_->Height();
  fast_ = d_ && s_ && d_ != s_;
  // The block is read at the same coordinates from both pictures, so the smaller size limits it:
  // widths 800 and 640 give 640.
  if (fast_) limitW_ = std::min(width_, s_->Width()), limitH_ = std::min(height_, s_->Height());
}

void BlockMover::MoveWhole(int32_t l, int32_t t, int32_t rows, int32_t ax, int32_t ay, int32_t k) {
  uint32_t* to[4];
  const uint32_t* from[4];
  const uint32_t* piece[4];
  for (int32_t i = 0; i < rows; ++i) {
    to[i] = d_->Row(ay + i) + ax;
    from[i] = d_->Row(t + i) + l;
    piece[i] = s_->Row(t + i) + l;
  }
  PixelKernels::MoveBlendBlock4Sse2(to, from, piece, rows, k);
}

void BlockMover::MoveClipped(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay, int32_t k) {
  // The move has to come first, since the blend mixes src with the pixels it leaves at (ax, ay).
  DeferredBlits::SelfCopyNow(dst_, l, t, r, b, ax, ay);
  DeferredBlits::BlendNow(dst_, src_, l, t, r, b, ax, ay, k);
}
