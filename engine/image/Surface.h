#pragma once
// A 32-bit picture in memory: pixels 0x00RRGGBB (bytes blue, green, red, fourth), rows top
// to bottom, pitch width x 4. The fourth byte is the opacity read by the alpha blits.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/image/Geometry.h"
#include "engine/image/PackedDib.h"

class ImageHandle;

// Bit 31 of the flags: the picture is shown in the window (only the back buffer).
inline constexpr uint32_t kSurfaceWindowBacked = 0x80000000u;
inline constexpr uint32_t kColorKeyGreen = 0x0000FF00u;

// What PrepareBlt leaves for the blit that follows.
struct BlitWork {
  Rect src;
  Rect dst;
  uint32_t straight = 1;
  int32_t ex = 0, rx = 0, dw = 0, qx = 0;
  int32_t ey = 0, ry = 0, dh = 0, qy = 0;
};

// Results of PrepareBlt.
inline constexpr int kBltDraw = 0;
inline constexpr int kBltNothing = 1;
inline constexpr int kBltOutside = 2;

class Surface {
 public:
  Surface();
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Alloc, then a black fill. 1 on success (also for a zero or negative size, which
  // leaves the picture empty), 0 when the pixels could not be allocated.
  int Create(int32_t width, int32_t height);
  // 1 when the picture has pixels of the asked size or the size was <= 0, 0 when the
  // allocation failed (the picture is then empty).
  int Alloc(int32_t width, int32_t height);
  // 0 without any change when the size already matches, else Create's result.
  int Resize(int32_t width, int32_t height);
  int Release();
  void GetSize(int32_t* width, int32_t* height) const;
  void AddFlags(uint32_t bits) { flags_ |= bits; }
  int SetColorKey(uint8_t red, uint8_t green, uint8_t blue);
  uint32_t* PixelAt(int32_t x, int32_t y);
  const uint32_t* PixelAt(int32_t x, int32_t y) const;
  // colour -1 (0xFFFFFFFF) means the fill colour; area null means the whole picture.
  // 1 when the picture has no pixels, else 0.
  int Fill(uint32_t colour, const Rect* area);

  // 0 when the picture was loaded; 1 otherwise (the picture as the failure leaves it).
  virtual int Load(const char* path, uint32_t extra);
  // The packed DIB of a BMP file read loose or from its archive, or null.
  virtual DibHandle ReadBmp(const char* path);
  // 1 on success (and for a null DIB), 0 for a depth that is not read. Frees the DIB.
  virtual int FromDib(DibHandle dib, uint32_t extra);

  // The five blits; src is the source picture's handle. Each returns 0.
  virtual int BltKeyed(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                       const Size* stretch, Rect* clip) = 0;
  virtual int Blt(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                  const Size* stretch, Rect* clip) = 0;
  virtual int BltBlend(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                       uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                       Rect* clip) = 0;
  virtual int BltAlpha(ImageHandle* src, int32_t x, int32_t y, const Rect* srcRect,
                       const Size* stretch, Rect* clip) = 0;
  virtual int BltTinted(ImageHandle* src, int32_t x, int32_t y, uint32_t dstFactor,
                        uint32_t srcFactor, const Rect* srcRect, const Size* stretch,
                        Rect* clip) = 0;

  // Clipping and stretch set-up shared by the blits: kBltDraw, kBltNothing or kBltOutside.
  int PrepareBlt(ImageHandle* source, int32_t x, int32_t y, const Rect* sourceRect,
                 const Size* stretch, Rect* clip);

  // The BMP reader over bytes already in memory (what ReadBmp does after opening).
  static DibHandle ReadBmpBytes(std::span<const uint8_t> file, uint32_t* depth = nullptr);

  bool HasPixels() const { return pixels_ != nullptr; }
  int32_t Width() const { return bounds_.right; }
  int32_t Height() const { return bounds_.bottom; }
  const Rect& Bounds() const { return bounds_; }
  int32_t Pitch() const { return pitch_; }  // bytes
  uint32_t* Pixels() { return pixels_; }
  const uint32_t* Pixels() const { return pixels_; }
  uint32_t* Row(int32_t y) { return rows_[y]; }
  const uint32_t* Row(int32_t y) const { return rows_[y]; }
  uint32_t ColorKey() const { return colorKey_; }
  uint32_t FillColor() const { return fillColor_; }
  uint32_t Flags() const { return flags_; }
  bool IsWindowBacked() const { return (flags_ & kSurfaceWindowBacked) != 0; }
  uint32_t BmpDepth() const { return bmpDepth_; }
  const BlitWork& Work() const { return work_; }

 protected:
  BlitWork work_;

 private:
  std::unique_ptr<uint8_t[]> heap_;
  uint32_t* pixels_ = nullptr;
  Rect bounds_;
  int32_t pitch_ = 0;
  std::unique_ptr<uint32_t*[]> rows_;
  uint32_t colorKey_ = kColorKeyGreen;
  uint32_t fillColor_ = 0;
  uint32_t flags_ = 0;
  uint32_t bmpDepth_ = 0;
};
