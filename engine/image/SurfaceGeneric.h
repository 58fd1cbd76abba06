#pragma once
// The plain family of blits, for processors without MMX.
#include "engine/image/Surface.h"

class SurfaceGeneric : public Surface {
 public:
  int BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip) override;
  int Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect, const Size* stretch,
          Rect* clip) override;
  int BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor, uint32_t srcFactor,
               const Rect* srcRect, const Size* stretch, Rect* clip) override;
  int BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip) override;
  int BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                Rect* clip) override;
};
