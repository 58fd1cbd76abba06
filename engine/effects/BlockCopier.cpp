/*
 * Looks up both surfaces once and picks a path per block: the four-wide kernel for blocks wholly
 * inside both pictures, DeferredBlits for the rest.
 */
#include "engine/effects/BlockCopier.h"

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/PixelKernels.h"

BlockCopier::BlockCopier(ImageHandle* dst, ImageHandle* src)
    : dst_(dst), src_(src), d_(EffectDraw::SurfaceOf(dst)), s_(EffectDraw::SurfaceOf(src)) {
  if (d_) width_ = d_->Width(), height_ = d_->Height();
  fast_ = d_ && s_ && d_ != s_;
  // Key and source limits are read only on the fast path, so they stay zero otherwise.
  if (fast_) key_ = s_->ColorKey(), limitW_ = s_->Width(), limitH_ = s_->Height();
}

// The pointer arrays hold four rows and nothing is clipped here; Copy's tests guarantee 1 to 4
// rows within bounds.
void BlockCopier::CopyWhole(int32_t l, int32_t t, int32_t rows, int32_t ax, int32_t ay) {
  uint32_t* to[4];
  const uint32_t* from[4];
  for (int32_t i = 0; i < rows; ++i) {
    to[i] = d_->Row(ay + i) + ax;
    from[i] = s_->Row(t + i) + l;
  }
  PixelKernels::KeyedBlock4Sse2(to, from, rows, key_);
}

void BlockCopier::CopyClipped(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay) {
  DeferredBlits::CopyNow(dst_, src_, l, t, r, b, ax, ay);
}
