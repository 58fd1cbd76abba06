/*
 * Picks the surface family for the processor when a handle is made, then passes the handle's
 * loading, drawing and size calls on to that surface. The level is worked out on first use and
 * kept in CpuLevel for later handles. BlitRect and BlendRect build the source rectangle and draw
 * through the destination's surface, returning true even when nothing is drawn.
 */
#include "engine/image/ImageHandle.h"

#include "engine/image/SurfaceGeneric.h"
#include "engine/image/SurfaceMmx.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

uint32_t CpuLevel = 0;

uint32_t GetCpuLevel() {
  if (CpuLevel != 0) return CpuLevel;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) == 0) {
    CpuLevel = 1;
  } else {
    // In edx of leaf 1, bit 23 reports MMX and bit 15 CMOV.
    __cpuid(1, eax, ebx, ecx, edx);
    if ((edx & (1u << 23)) == 0) CpuLevel = 2;
    else CpuLevel = (edx & (1u << 15)) ? 4 : 3;
  }
#else
  CpuLevel = 2;  // no MMX here: the plain family
#endif
  return CpuLevel;
}

ImageHandle::ImageHandle() {
  const uint32_t level = GetCpuLevel();
  // GetCpuLevel itself yields 1 to 4; another value stored in CpuLevel leaves surface_ null, which
  // the forwarding methods allow for.
  if (level == 1 || level == 2) surface_ = std::make_unique<SurfaceGeneric>();
  else if (level == 3 || level == 4) surface_ = std::make_unique<SurfaceMmx>();
}

ImageHandle::~ImageHandle() = default;

int ImageHandle::Load(const char* path, uint32_t extra) {
  return surface_ ? surface_->Load(path, extra) : 1;
}

DibHandle ImageHandle::ReadBmp(const char* path) {
  return surface_ ? surface_->ReadBmp(path) : nullptr;
}

int ImageHandle::FromDib(DibHandle dib, uint32_t extra) {
  return surface_ ? surface_->FromDib(std::move(dib), extra) : 1;
}

int ImageHandle::BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  return surface_ ? surface_->BltKeyed(src, x, y, srcRect, stretch, clip) : 0;
}

int ImageHandle::BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                          const Size* stretch, Rect* clip) {
  return surface_ ? surface_->BltAlpha(src, x, y, srcRect, stretch, clip) : 0;
}

int32_t ImageHandle::GetWidth() const {
  int32_t w = 0;
  if (surface_) surface_->GetSize(&w, nullptr);
  return w;
}

int32_t ImageHandle::GetHeight() const {
  int32_t h = 0;
  if (surface_) surface_->GetSize(nullptr, &h);
  return h;
}

bool BlitRect(ImageHandle* dst, int32_t x, int32_t y, ImageHandle* src, int32_t sx, int32_t sy,
              int32_t w, int32_t h) {
  if (!dst || !dst->GetSurface()) return true;
  // Summed in 64 bits to avoid signed overflow; a positive width that wraps puts right below left,
  // and PrepareBlt finds nothing to draw.
  const Rect r{sx, sy, int32_t(int64_t(sx) + w), int32_t(int64_t(sy) + h)};
  dst->GetSurface()->BltKeyed(src, x, y, &r, nullptr, nullptr);
  return true;
}

bool BlendRect(ImageHandle* dst, ImageHandle* src1, int32_t x, int32_t y, ImageHandle* src2,
               int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t level, uint32_t /*flag*/) {
  if (!dst || !dst->GetSurface() || level == 0) return true;
  // Levels above 255 are not passed by any caller; they would weigh more than the whole.
  const uint32_t l = level > 255 ? 255 : level;
  // One weight serves all three colour bytes. Level 128 gives factors 128 and 127, so 200 blended
  // over 100 becomes 100 + 49 = 149.
  const uint32_t srcFactor = l << 16 | l << 8 | l;
  const uint32_t dstFactor = (255 - l) << 16 | (255 - l) << 8 | (255 - l);
  const Rect r{sx, sy, int32_t(int64_t(sx) + w), int32_t(int64_t(sy) + h)};
  Surface* d = dst->GetSurface();
  // The copy comes first because the blend mixes with the pixels it leaves.
  d->Blt(src1, x, y, &r, nullptr, nullptr);
  d->BltBlend(src2, x, y, dstFactor, srcFactor, &r, nullptr, nullptr);
  return true;
}
