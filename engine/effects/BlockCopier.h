#pragma once
#include <cstdint>

#include "engine/image/ImageHandle.h"

// The implosion's step for each of its many small blocks: a keyed copy of src's block to
// (ax, ay), exactly as DeferredBlits::CopyNow. The pictures are looked up once, blocks
// that land wholly outside dst are dropped, and whole blocks four wide that land inside
// are copied in one pass.
class BlockCopier {
 public:
  BlockCopier(ImageHandle* dst, ImageHandle* src);

  void Copy(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay) {
    const int64_t right = int64_t{ax} + (int64_t{r} - l), bottom = int64_t{ay} + (int64_t{b} - t);
    if (d_ && (right <= 0 || bottom <= 0 || ax >= width_ || ay >= height_)) return;  // clipped away
    if (fast_ && int64_t{r} - l == 4 && int64_t{b} - t >= 1 && int64_t{b} - t <= 4 && l >= 0 && t >= 0 &&
        r <= limitW_ && b <= limitH_ && ax >= 0 && ay >= 0 && right <= width_ && bottom <= height_) {
      return CopyWhole(l, t, b - t, ax, ay);
    }
    CopyClipped(l, t, r, b, ax, ay);
  }

 private:
  void CopyWhole(int32_t l, int32_t t, int32_t rows, int32_t ax, int32_t ay);
  void CopyClipped(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay);

  ImageHandle* dst_;
  ImageHandle* src_;
  Surface* d_ = nullptr;
  Surface* s_ = nullptr;
  bool fast_ = false;
  uint32_t key_ = 0;
  int32_t width_ = 0, height_ = 0;   // dst's size
  int32_t limitW_ = 0, limitH_ = 0;  // src's size
};
