/*
 * Sends the five blits of the generic family to RunBlit, one operation code per method. The
 * methods differ in that code and in whether the caller supplies the two factors. Arguments are
 * forwarded as they came, pointers included, and the runner's result is the method's result.
 */
#include "engine/image/SurfaceGeneric.h"

#include "engine/image/BlitRunner.h"

int SurfaceGeneric::BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  // A keyed blit takes no factors from its caller, so both places in the request are filled with
  // 0.
  return RunBlit(*this, {BlitOp::Keyed, BlitFamily::Generic, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceGeneric::Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* stretch, Rect* clip) {
  return RunBlit(*this, {BlitOp::Copy, BlitFamily::Generic, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceGeneric::BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                          uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                          Rect* clip) {
  // Destination factor first, then source factor, the same order as in the parameter list.
  return RunBlit(*this, {BlitOp::Blend, BlitFamily::Generic, src, x, y, dstFactor, srcFactor,
                         srcRect, stretch, clip});
}

int SurfaceGeneric::BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  return RunBlit(*this, {BlitOp::Alpha, BlitFamily::Generic, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceGeneric::BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                           uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                           Rect* clip) {
  return RunBlit(*this, {BlitOp::Tinted, BlitFamily::Generic, src, x, y, dstFactor, srcFactor,
                         srcRect, stretch, clip});
}
