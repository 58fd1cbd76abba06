/*
 * Wraps the Surface blits so that effects can pass handles and plain coordinates. Each drawing
 * step gets its surfaces from SurfaceOf, gives up when one is missing, and otherwise hands a
 * rectangle on. Opaque moves within one picture take their own path through SelfCopy, while
 * ClipArea serves effects that write pixel rows directly and so need bounds beforehand.
 */
#include "engine/effects/EffectDraw.h"

#include <algorithm>

namespace EffectDraw {

Surface* SurfaceOf(ImageHandle* picture) {
  if (!picture) return nullptr;
  Surface* s = picture->GetSurface();
  return s && s->HasPixels() ? s : nullptr;
}

void CopyTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
            int32_t ax, int32_t ay) {
  Surface* d = SurfaceOf(dst);
  if (!d || !SurfaceOf(src)) return;
  Rect rect{l, t, r, b};
  d->BltKeyed(src, ax, ay, &rect, nullptr, nullptr);
}

void CopyStretched(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                   int32_t b, int32_t ax, int32_t ay, int32_t sw, int32_t sh) {
  Surface* d = SurfaceOf(dst);
  if (!d || !SurfaceOf(src) || sw <= 0 || sh <= 0) return;
  Rect rect{l, t, r, b};
  Size size{sw, sh};
  d->BltKeyed(src, ax, ay, &rect, &size, nullptr);
}

void PlainCopyTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
                 int32_t ax, int32_t ay) {
  Surface* d = SurfaceOf(dst);
  if (!d || !SurfaceOf(src)) return;
  Rect rect{l, t, r, b};
  // The same handle as source and target needs the fixed copying order of SelfCopy.
  if (src == dst) return SelfCopy(dst, l, t, r, b, ax, ay);
  d->Blt(src, ax, ay, &rect, nullptr, nullptr);
}

void BlendTo(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
             int32_t ax, int32_t ay, uint32_t dstFactor, uint32_t srcFactor, const Size* stretch) {
  Surface* d = SurfaceOf(dst);
  if (!d || !SurfaceOf(src)) return;
  if (stretch && (stretch->cx <= 0 || stretch->cy <= 0)) return;
  Rect rect{l, t, r, b};
  d->BltBlend(src, ax, ay, dstFactor, srcFactor, &rect, stretch, nullptr);
}

void SelfCopy(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay) {
  Surface* d = SurfaceOf(dst);
  if (!d) return;
  Rect rect{l, t, r, b};
  if (d->PrepareBlt(dst, ax, ay, &rect, nullptr, nullptr) != kBltDraw) return;
  // The rectangles come from Work rather than from the arguments, and only once PrepareBlt has
  // reported that there is something to draw.
  const BlitWork& work = d->Work();
  const int32_t w = work.dst.right - work.dst.left;
  for (int32_t row = 0; row < work.dst.bottom - work.dst.top; ++row) {
    const uint32_t* from = d->Row(work.src.top + row) + work.src.left;
    uint32_t* to = d->Row(work.dst.top + row) + work.dst.left;
    // This must stay a forward loop: moving a b c one pixel right gives a a a a, where memmove
    // would keep a b c intact.
    for (int32_t i = 0; i < w; ++i) to[i] = from[i];
  }
}

void FillClipped(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b) {
  Surface* d = SurfaceOf(dst);
  if (!d) return;
  Rect area{std::max(l, 0), std::max(t, 0), std::min(r, d->Width()), std::min(b, d->Height())};
  if (area.Empty()) return;
  d->Fill(0xFFFFFFFFu, &area);
}

Span ClipArea(int32_t w, int32_t h, std::initializer_list<Placed> pictures) {
  // 64 bits keep the negated positions and the differences below from overflowing at extreme
  // coordinates.
  int64_t x0 = 0, y0 = 0, x1 = w, y1 = h;
  for (const Placed& p : pictures) {
    if (!p.surface) return {};
    x0 = std::max<int64_t>(x0, -int64_t{p.x});
    y0 = std::max<int64_t>(y0, -int64_t{p.y});
    // With w 800 and a picture 640 wide at x -10, offsets 10 to 650 remain: offset 10 is its
    // column 0.
    x1 = std::min<int64_t>(x1, int64_t{p.surface->Width()} - p.x);
    y1 = std::min<int64_t>(y1, int64_t{p.surface->Height()} - p.y);
  }
  // Crossed bounds become an all-zero span, so callers that use x1 - x0 as a pixel count never get
  // a negative one.
  if (x0 >= x1 || y0 >= y1) return {};
  return {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
          static_cast<int32_t>(y1)};
}

}  // namespace EffectDraw
