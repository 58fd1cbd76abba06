#pragma once
// The program holds every picture through an ImageHandle, which owns one concrete
// surface: the plain family or the MMX family, chosen once from the processor.
#include <cstdint>
#include <memory>

#include "engine/image/Surface.h"

class ImageHandle {
 public:
  ImageHandle();
  virtual ~ImageHandle();
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;

  // Forward to the owned surface (1 / null when there is none).
  virtual int Load(const char* path, uint32_t extra);
  virtual DibHandle ReadBmp(const char* path);
  virtual int FromDib(DibHandle dib, uint32_t extra);

  int BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip);
  int BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
               const Size* stretch, Rect* clip);
  int32_t GetWidth() const;   // 0 for an empty picture
  int32_t GetHeight() const;

  Surface* GetSurface() const { return surface_.get(); }

  // Row parity of the interlaced fades, flipped by the effects on their source.
  int32_t phase = 0;

 private:
  std::unique_ptr<Surface> surface_;
};

// The processor's abilities, computed once: 1 no CPUID, 2 no MMX, 3 MMX without CMOV,
// 4 MMX and CMOV. Tests may store a level before making handles and 0 afterwards.
extern uint32_t CpuLevel;
uint32_t GetCpuLevel();

// Keyed copy of (sx, sy)-(sx + w, sy + h) of src to (x, y) on dst; true.
bool BlitRect(ImageHandle* dst, int32_t x, int32_t y, ImageHandle* src, int32_t sx,
              int32_t sy, int32_t w, int32_t h);
// Level 0 draws nothing; 1 to 255 copies the rectangle of src1, then blends the same
// rectangle of src2 over it by level / 256. The flag is not used. True.
bool BlendRect(ImageHandle* dst, ImageHandle* src1, int32_t x, int32_t y, ImageHandle* src2,
               int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t level, uint32_t flag);
