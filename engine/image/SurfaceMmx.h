#pragma once
// The MMX family of blits: what every x86-64 machine takes, so its results are the
// ones players see. Differs from the plain family in the blend's fourth byte and the
// alpha blit's destination weight.
#include "engine/image/Surface.h"

class SurfaceMmx : public Surface {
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
