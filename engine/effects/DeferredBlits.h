#pragma once
#include <cstdint>
#include <vector>

#include "engine/image/ImageHandle.h"

// Many narrow keyed copies or grey blends (columns, strips) done row by row instead of
// column by column, so each row of the pictures is touched once. Every rectangle is
// clipped exactly as its own blit would be, and where rectangles overlap the later one
// wins (or blends over the earlier one), as with the blits in order.
class DeferredBlits {
 public:
  DeferredBlits(ImageHandle* dst, ImageHandle* src);

  // Keyed copy of (l, t, r, b) of src to (ax, ay).
  void Copy(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay);
  // BltBlend of (l, t, r, b) of src to (ax, ay) with factors grey(255 - k) and grey(k).
  void Blend(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay, int32_t k);
  // Draws everything added, in order per row.
  void Flush();

  // The same two steps drawn at once, for the many tiny blocks of the shatters, where the
  // blit's set-up outweighs the sixteen pixels it moves.
  static void CopyNow(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                      int32_t b, int32_t ax, int32_t ay);
  static void BlendNow(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                       int32_t b, int32_t ax, int32_t ay, int32_t k);
  // dst's own (l, t, r, b) moved to (ax, ay), clipped as the blit clips, copied row by
  // row from the top so an overlapping move repeats pixels as the self copy does.
  static void SelfCopyNow(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax,
                          int32_t ay);

 private:
  struct Piece {
    int32_t srcLeft, srcTop, dstLeft, dstTop, width, height;
    int32_t weight;  // -1 for a keyed copy
  };
  void Add(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay, int32_t weight);
  static bool Prepare(Surface* d, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
                      int32_t ax, int32_t ay, int32_t weight, Piece& piece);
  bool FlushColumns(int32_t top, int32_t bottom, uint32_t key);
  bool FlushBlendColumns(int32_t top, int32_t bottom);
  bool FlushAligned(int32_t top, int32_t bottom, uint32_t key);
  static void DrawRow(const Piece& p, const uint32_t* from, uint32_t* to, uint32_t key);

  ImageHandle* dst_;
  ImageHandle* src_;
  Surface* d_ = nullptr;
  Surface* s_ = nullptr;
  bool direct_ = false;  // false when the pictures are one and the same: use the blits
  std::vector<Piece> pieces_;
};
