#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/image/ImageHandle.h"

// Drawing steps the effects share. Every one tolerates a null handle or an empty
// picture and then draws nothing.
namespace EffectDraw {

Surface* SurfaceOf(ImageHandle* picture);  // null for a missing or empty picture

// Keyed copy of rectangle (l, t, r, b) of src onto dst at (ax, ay), optionally stretched.
void CopyTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
            int32_t ax, int32_t ay);
void CopyStretched(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                   int32_t b, int32_t ax, int32_t ay, int32_t sw, int32_t sh);
// Keyed copy of the rectangle to its own top-left corner.
inline void Copy(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b) {
  CopyTo(dst, src, l, t, r, b, l, t);
}
// Opaque copy.
void PlainCopyTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
                 int32_t ax, int32_t ay);
// BltBlend of the rectangle of src onto dst at (ax, ay) with grey factors.
void BlendTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
             int32_t ax, int32_t ay, uint32_t dstFactor, uint32_t srcFactor,
             const Size* stretch = nullptr);
// Copy of dst's own rectangle to (ax, ay), pixel by pixel from the top-left as the plain
// blit does, so an overlapping move repeats pixels instead of reading freed memory.
void SelfCopy(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay);
// Fills the rectangle, clipped to the picture, with the picture's fill colour.
void FillClipped(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b);

// The part of a w x h area that lies inside every listed picture, each addressed from its
// own origin: offsets [x0, x1) x [y0, y1) of the area. Empty when any picture is empty.
struct Placed {
  Surface* surface;
  int32_t x, y;
};
struct Span {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
Span ClipArea(int32_t w, int32_t h, std::initializer_list<Placed> pictures);

}  // namespace EffectDraw
