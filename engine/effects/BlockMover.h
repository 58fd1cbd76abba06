#pragma once
#include <cstdint>

#include "engine/image/ImageHandle.h"

// The shatters' step for each of their many 4-pixel blocks: dst's own block moved to
// (ax, ay), then the same block of src blended over it with factors grey(255 - k) and
// grey(k), exactly as DeferredBlits::SelfCopyNow then BlendNow. The pictures are looked
// up once, blocks that land wholly outside dst are dropped, and a whole block four wide
// that lands inside and clear of itself is moved and blended in one pass.
class BlockMover {
 public:
  BlockMover(ImageHandle* dst, ImageHandle* src);

  void Move(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay, int32_t k) {
    const int64_t right = int64_t{ax} + (int64_t{r} - l), bottom = int64_t{ay} + (int64_t{b} - t);
    if (d_ && (right <= 0 || bottom <= 0 || ax >= width_ || ay >= height_)) return;  // clipped away
    if (fast_ && k >= 1 && k <= 255 && int64_t{r} - l == 4 && int64_t{b} - t >= 1 && int64_t{b} - t <= 4 && l >= 0 && t >= 0 &&
        r <= limitW_ && b <= limitH_ && ax >= 0 && ay >= 0 && right <= width_ && bottom <= height_ &&
        (right <= l || ax >= r || bottom <= t || ay >= b)) {
      return MoveWhole(l, t, b - t, ax, ay, k);
    }
    MoveClipped(l, t, r, b, ax, ay, k);
  }

 private:
  void MoveWhole(int32_t l, int32_t t, int32_t rows, int32_t ax, int32_t ay, int32_t k);
  void MoveClipped(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay, int32_t k);

  ImageHandle* dst_;
  ImageHandle* src_;
  Surface* d_ = nullptr;
  Surface* s_ = nullptr;
  bool fast_ = false;
  int32_t width_ = 0, height_ = 0;    // dst's size
  int32_t limitW_ = 0, limitH_ = 0;   // the size both pictures share
};
