#include "engine/effects/DeferredBlits.h"

#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/PixelKernels.h"
#include "engine/image/BlitKernels.h"
#include "engine/image/PixelMath.h"

namespace {
constexpr int32_t kTiny = 8;  // blocks this narrow are drawn inline
}  // namespace

DeferredBlits::DeferredBlits(ImageHandle* dst, ImageHandle* src)
    : dst_(dst), src_(src), d_(EffectDraw::SurfaceOf(dst)), s_(EffectDraw::SurfaceOf(src)) {
  direct_ = d_ && s_ && d_ != s_;
}

void DeferredBlits::Copy(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay) {
  if (!direct_) return EffectDraw::CopyTo(dst_, src_, l, t, r, b, ax, ay);
  Add(l, t, r, b, ax, ay, -1);
}

void DeferredBlits::Blend(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay,
                          int32_t k) {
  if (!direct_ || k < 0 || k > 255) {
    return EffectDraw::BlendTo(dst_, src_, l, t, r, b, ax, ay, EffectMath::Grey(255 - k),
                               EffectMath::Grey(k));
  }
  Add(l, t, r, b, ax, ay, k);
}

bool DeferredBlits::Prepare(Surface* d, ImageHandle* src, int32_t l, int32_t t, int32_t r, int32_t b,
                            int32_t ax, int32_t ay, int32_t weight, Piece& piece) {
  // The straight blit's clipping: each side of the destination that passes the picture's
  // edge moves to it and takes the same side of the source along; then the source must be
  // non-empty and lie inside its picture, or nothing is drawn.
  const Surface* s = src->GetSurface();
  int64_t sl = l, st = t, sr = r, sb = b;
  int64_t dl = ax, dt = ay, dr = int64_t{ax} + (int64_t{r} - l), db = int64_t{ay} + (int64_t{b} - t);
  if (dl < 0) sl -= dl, dl = 0;
  if (dt < 0) st -= dt, dt = 0;
  if (dr > d->Width()) sr -= dr - d->Width(), dr = d->Width();
  if (db > d->Height()) sb -= db - d->Height(), db = d->Height();
  if (sl >= sr || st >= sb) return false;
  if (sl < 0 || st < 0 || sr > s->Width() || sb > s->Height()) return false;
  piece = {static_cast<int32_t>(sl), static_cast<int32_t>(st), static_cast<int32_t>(dl),
           static_cast<int32_t>(dt), static_cast<int32_t>(dr - dl), static_cast<int32_t>(db - dt), weight};
  return piece.width > 0 && piece.height > 0;
}

void DeferredBlits::Add(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay,
                        int32_t weight) {
  Piece piece;
  if (Prepare(d_, src_, l, t, r, b, ax, ay, weight, piece)) pieces_.push_back(piece);
}

inline void DeferredBlits::DrawRow(const Piece& p, const uint32_t* from, uint32_t* to, uint32_t key) {
  // The blits' own row kernels, so the pixels are theirs.
  const BlitKernelSet& kernels = ActiveBlitKernels();
  if (p.weight < 0) return kernels.keyed(to, from, p.width, key);
  kernels.blendGeneric(to, from, p.width, EffectMath::Grey(255 - p.weight), EffectMath::Grey(p.weight));
}

void DeferredBlits::CopyNow(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                            int32_t b, int32_t ax, int32_t ay) {
  Surface* d = EffectDraw::SurfaceOf(dst);
  Surface* s = EffectDraw::SurfaceOf(src);
  if (!d || !s || d == s) return EffectDraw::CopyTo(dst, src, l, t, r, b, ax, ay);
  Piece p;
  if (!Prepare(d, src, l, t, r, b, ax, ay, -1, p)) return;
  const uint32_t key = s->ColorKey();
  if (p.width <= kTiny) {  // the kernel's own pixel rule, without a call per row
    for (int32_t i = 0; i < p.height; ++i) {
      const uint32_t* from = s->Row(p.srcTop + i) + p.srcLeft;
      uint32_t* to = d->Row(p.dstTop + i) + p.dstLeft;
      for (int32_t j = 0; j < p.width; ++j) to[j] = KeyedPixel(to[j], from[j], key);
    }
    return;
  }
  for (int32_t i = 0; i < p.height; ++i)
    DrawRow(p, s->Row(p.srcTop + i) + p.srcLeft, d->Row(p.dstTop + i) + p.dstLeft, key);
}

void DeferredBlits::SelfCopyNow(ImageHandle* dst, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax,
                                int32_t ay) {
  Surface* d = EffectDraw::SurfaceOf(dst);
  if (!d) return;
  Piece p;
  if (!Prepare(d, dst, l, t, r, b, ax, ay, -1, p)) return;
  // Rows top to bottom, pixels left to right, as the self copy goes.
  for (int32_t i = 0; i < p.height; ++i) {
    const uint32_t* from = d->Row(p.srcTop + i) + p.srcLeft;
    uint32_t* to = d->Row(p.dstTop + i) + p.dstLeft;
    for (int32_t j = 0; j < p.width; ++j) to[j] = from[j];
  }
}

void DeferredBlits::BlendNow(ImageHandle* dst, ImageHandle* src, int32_t l, int32_t t, int32_t r,
                             int32_t b, int32_t ax, int32_t ay, int32_t k) {
  Surface* d = EffectDraw::SurfaceOf(dst);
  Surface* s = EffectDraw::SurfaceOf(src);
  if (!d || !s || d == s || k < 0 || k > 255) {
    return EffectDraw::BlendTo(dst, src, l, t, r, b, ax, ay, EffectMath::Grey(255 - k),
                               EffectMath::Grey(k));
  }
  Piece p;
  if (!Prepare(d, src, l, t, r, b, ax, ay, k, p)) return;
  for (int32_t i = 0; i < p.height; ++i)
    DrawRow(p, s->Row(p.srcTop + i) + p.srcLeft, d->Row(p.dstTop + i) + p.dstLeft, 0);
}

// One-pixel-wide keyed columns, each destination column at most once and each read from
// the same rows it is drawn to (the ragged edges and the smear): a tight loop along each
// row with the columns' extents in arrays.
bool DeferredBlits::FlushColumns(int32_t top, int32_t bottom, uint32_t key) {
  const int32_t width = d_->Width();
  std::vector<int32_t> from(width, 0), to(width, 0), column(width, -1);
  for (const Piece& p : pieces_) {
    if (p.width != 1 || p.weight >= 0 || p.srcTop != p.dstTop || column[p.dstLeft] >= 0) return false;
    from[p.dstLeft] = p.dstTop;
    to[p.dstLeft] = p.dstTop + p.height;
    column[p.dstLeft] = p.srcLeft;
  }
  for (int32_t y = top; y < bottom; ++y) {
    PixelKernels::KeyedColumns(d_->Row(y), s_->Row(y), from.data(), to.data(), column.data(), y, width, key);
  }
  pieces_.clear();
  return true;
}

// One-pixel-wide blended columns, each read from its own place and blended at most twice
// (the soft wipes; the centre line of the opening ones belongs to both lines of a pair).
bool DeferredBlits::FlushBlendColumns(int32_t top, int32_t bottom) {
  const int32_t width = d_->Width();
  std::vector<int32_t> from(width, 0), to(width, 0), first(width, -1), second(width, -1);
  for (const Piece& p : pieces_) {
    // Weight 0 still darkens by 255/256 in the blit; the kernel keeps 0 for "no blend".
    if (p.width != 1 || p.weight <= 0 || p.srcTop != p.dstTop || p.srcLeft != p.dstLeft) return false;
    const int32_t c = p.dstLeft;
    if (first[c] < 0) {
      first[c] = p.weight;
      from[c] = p.dstTop;
      to[c] = p.dstTop + p.height;
    } else if (second[c] < 0 && from[c] == p.dstTop && to[c] == p.dstTop + p.height) {
      second[c] = p.weight;
    } else {
      return false;
    }
  }
  // A row of weights per run of rows that share their columns' extents (one run for the
  // soft wipes), then the SSE2 kernel along each row; the few second blends follow.
  std::vector<uint8_t> weights(width), seconds(width);
  std::vector<int32_t> edges;
  for (int32_t c = 0; c < width; ++c)
    if (first[c] >= 0) edges.push_back(from[c]), edges.push_back(to[c]);
  std::sort(edges.begin(), edges.end());
  size_t nextEdge = 0;
  int32_t lo = width, hi = 0;
  bool twice = false;
  for (int32_t y = top; y < bottom; ++y) {
    if (nextEdge < edges.size() && edges[nextEdge] <= y) {
      while (nextEdge < edges.size() && edges[nextEdge] <= y) ++nextEdge;
      lo = width, hi = 0, twice = false;
      for (int32_t c = 0; c < width; ++c) {
        const bool on = first[c] >= 0 && y >= from[c] && y < to[c];
        weights[c] = on ? static_cast<uint8_t>(first[c]) : 0;
        seconds[c] = on && second[c] >= 0 ? static_cast<uint8_t>(second[c]) : 0;
        if (on) lo = std::min(lo, c), hi = c + 1;
        twice |= seconds[c] != 0;
      }
    }
    if (lo >= hi) continue;
    const uint32_t* srow = s_->Row(y);
    uint32_t* drow = d_->Row(y);
    if (PixelKernels::HasAvx2()) PixelKernels::BlendWeightsAvx2(drow + lo, srow + lo, weights.data() + lo, hi - lo);
    else PixelKernels::BlendWeightsSse2(drow + lo, srow + lo, weights.data() + lo, hi - lo);
    if (twice) PixelKernels::BlendWeightsPlain(drow + lo, srow + lo, seconds.data() + lo, hi - lo);
  }
  pieces_.clear();
  return true;
}

// Keyed pieces each read from their own place (the strips): every pixel that any of them
// covers takes the source pixel unless it is the key, whatever the order, so a row is one
// masked call, without the column path's gather. The mask is rebuilt where a piece starts
// or ends, which must be seldom (the ragged edges have ten lengths).
bool DeferredBlits::FlushAligned(int32_t top, int32_t bottom, uint32_t key) {
  constexpr size_t kMaxEdges = 16;
  std::vector<int32_t> edges;
  for (const Piece& p : pieces_) {
    if (p.weight >= 0 || p.srcTop != p.dstTop || p.srcLeft != p.dstLeft) return false;
    for (int32_t e : {p.dstTop, p.dstTop + p.height})
      if (std::find(edges.begin(), edges.end(), e) == edges.end()) {
        if (edges.size() == kMaxEdges) return false;
        edges.push_back(e);
      }
  }
  std::sort(edges.begin(), edges.end());
  const int32_t width = d_->Width();
  std::vector<uint32_t> mask(width);
  size_t nextEdge = 0;
  int32_t lo = width, hi = 0;
  for (int32_t y = top; y < bottom; ++y) {
    if (nextEdge < edges.size() && edges[nextEdge] <= y) {
      while (nextEdge < edges.size() && edges[nextEdge] <= y) ++nextEdge;
      std::fill(mask.begin(), mask.end(), 0u);
      lo = width, hi = 0;
      for (const Piece& p : pieces_) {
        if (y < p.dstTop || y >= p.dstTop + p.height) continue;
        std::fill_n(mask.begin() + p.dstLeft, p.width, ~0u);
        lo = std::min(lo, p.dstLeft), hi = std::max(hi, p.dstLeft + p.width);
      }
    }
    if (lo >= hi) continue;
    PixelKernels::KeyedMask(d_->Row(y) + lo, s_->Row(y) + lo, mask.data() + lo, hi - lo, key);
  }
  pieces_.clear();
  return true;
}

void DeferredBlits::Flush() {
  if (pieces_.empty()) return;
  int32_t top = pieces_[0].dstTop, bottom = top;
  for (const Piece& p : pieces_) {
    top = std::min(top, p.dstTop);
    bottom = std::max(bottom, p.dstTop + p.height);
  }
  const uint32_t key = s_->ColorKey();
  if (FlushAligned(top, bottom, key) || FlushColumns(top, bottom, key) || FlushBlendColumns(top, bottom))
    return;
  // Bands of rows small enough to stay in the cache; inside a band the pieces go in order,
  // so each pixel still sees them in the order they were added.
  constexpr int32_t kBand = 16;
  for (int32_t band = top; band < bottom; band += kBand) {
    const int32_t bandEnd = std::min(band + kBand, bottom);
    for (const Piece& p : pieces_) {
      const int32_t from = std::max(band, p.dstTop), to = std::min(bandEnd, p.dstTop + p.height);
      if (p.width == 1 && p.weight < 0) {  // a column: no call per pixel
        for (int32_t y = from; y < to; ++y) {
          const uint32_t v = s_->Row(p.srcTop + y - p.dstTop)[p.srcLeft];
          if (v != key) d_->Row(y)[p.dstLeft] = v;
        }
        continue;
      }
      for (int32_t y = from; y < to; ++y)
        DrawRow(p, s_->Row(p.srcTop + y - p.dstTop) + p.srcLeft, d_->Row(y) + p.dstLeft, key);
    }
  }
  pieces_.clear();
}
