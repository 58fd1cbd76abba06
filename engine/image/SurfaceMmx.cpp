#include "engine/image/SurfaceMmx.h"

// Not drawn yet: the set-up runs, no pixel is written.
int SurfaceMmx::BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceMmx::Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceMmx::BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t, uint32_t,
                          const Rect* srcRect, const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceMmx::BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceMmx::BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t, uint32_t,
                           const Rect* srcRect, const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
