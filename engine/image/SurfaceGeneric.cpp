#include "engine/image/SurfaceGeneric.h"

// Not drawn yet: the set-up runs, no pixel is written.
int SurfaceGeneric::BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceGeneric::Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                     const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceGeneric::BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t, uint32_t,
                          const Rect* srcRect, const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceGeneric::BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
int SurfaceGeneric::BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t, uint32_t,
                           const Rect* srcRect, const Size* stretch, Rect* clip) {
  PrepareBlt(src, x, y, srcRect, stretch, clip);
  return 0;
}
