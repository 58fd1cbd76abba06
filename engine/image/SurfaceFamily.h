/*
 * Turns the blit calls of a Surface into requests for one shared function. Each override packs its
 * arguments into a braced request, led by an operation code and the Family template argument, and
 * passes it with the surface itself to RunBlit. The int that comes back is returned unchanged, and
 * no state is kept between calls.
 */
#pragma once
// The five blits of one picture family: every call goes to the shared blit runner
// with the family's own formulas.
#include "engine/image/BlitRunner.h"
#include "engine/image/Surface.h"

template <BlitFamily Family>
class SurfaceFamily : public Surface {
 public:
  int BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip) override {
    // The zeros stand where the blend passes dstFactor and srcFactor. The braces are positional,
    // so they must stay between y and srcRect.
    return RunBlit(*this, {BlitOp::Keyed, Family, src, x, y, 0, 0, srcRect, stretch, clip});
  }
  int Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect, const Size* stretch,
          Rect* clip) override {
    return RunBlit(*this, {BlitOp::Copy, Family, src, x, y, 0, 0, srcRect, stretch, clip});
  }
  int BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor, uint32_t srcFactor,
               const Rect* srcRect, const Size* stretch, Rect* clip) override {
    // Both factors are uint32_t, so swapping them would still compile.
    return RunBlit(*this, {BlitOp::Blend, Family, src, x, y, dstFactor, srcFactor, srcRect,
                           stretch, clip});
  }
  int BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip) override {
    return RunBlit(*this, {BlitOp::Alpha, Family, src, x, y, 0, 0, srcRect, stretch, clip});
  }
  int BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                Rect* clip) override {
    return RunBlit(*this, {BlitOp::Tinted, Family, src, x, y, dstFactor, srcFactor, srcRect,
                           stretch, clip});
  }
};
