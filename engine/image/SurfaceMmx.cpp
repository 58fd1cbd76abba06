/*
 * Sends the five blits to RunBlit under the Mmx family tag. No pixel is touched here: the tag and
 * the operation code in the request are what set one call apart from another. The surface passes
 * itself as the first argument, while src travels inside the request.
 */
#include "engine/image/SurfaceMmx.h"

#include "engine/image/BlitRunner.h"

int SurfaceMmx::BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  // The request is filled by position, so a new field in the middle of it would shift the values
  // in each of these methods.
  return RunBlit(*this, {BlitOp::Keyed, BlitFamily::Mmx, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceMmx::Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* stretch, Rect* clip) {
  return RunBlit(*this, {BlitOp::Copy, BlitFamily::Mmx, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceMmx::BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                          uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                          Rect* clip) {
  return RunBlit(*this, {BlitOp::Blend, BlitFamily::Mmx, src, x, y, dstFactor, srcFactor,
                         srcRect, stretch, clip});
}

int SurfaceMmx::BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  return RunBlit(*this, {BlitOp::Alpha, BlitFamily::Mmx, src, x, y, 0, 0, srcRect, stretch, clip});
}

int SurfaceMmx::BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                           uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                           Rect* clip) {
  // Like the blend, this passes on the caller's two factors; the copy, keyed and alpha blits send
  // zeros.
  return RunBlit(*this, {BlitOp::Tinted, BlitFamily::Mmx, src, x, y, dstFactor, srcFactor,
                         srcRect, stretch, clip});
}
