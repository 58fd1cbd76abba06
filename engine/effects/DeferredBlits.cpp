#include "engine/effects/DeferredBlits.h"

#include <algorithm>

#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"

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
  if (!direct_) {
    return EffectDraw::BlendTo(dst_, src_, l, t, r, b, ax, ay, EffectMath::Grey(255 - k),
                               EffectMath::Grey(k));
  }
  Add(l, t, r, b, ax, ay, k);
}

void DeferredBlits::Add(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay,
                        int32_t weight) {
  Rect rect{l, t, r, b};
  // The blit's own clipping decides what it would draw.
  if (d_->PrepareBlt(src_, ax, ay, &rect, nullptr, nullptr) != kBltDraw) return;
  const BlitWork& w = d_->Work();
  pieces_.push_back({w.src.left, w.src.top, w.dst.left, w.dst.top, w.dst.right - w.dst.left,
                     w.dst.bottom - w.dst.top, weight});
}

void DeferredBlits::Flush() {
  if (pieces_.empty()) return;
  int32_t top = pieces_[0].dstTop, bottom = top;
  for (const Piece& p : pieces_) {
    top = std::min(top, p.dstTop);
    bottom = std::max(bottom, p.dstTop + p.height);
  }
  const uint32_t key = s_->ColorKey();
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* drow = d_->Row(y);
    for (const Piece& p : pieces_) {
      const int32_t i = y - p.dstTop;
      if (i < 0 || i >= p.height) continue;
      const uint32_t* from = s_->Row(p.srcTop + i) + p.srcLeft;
      uint32_t* to = drow + p.dstLeft;
      if (p.weight < 0) {
        for (int32_t c = 0; c < p.width; ++c)
          if (from[c] != key) to[c] = from[c];
        continue;
      }
      const uint32_t sf = static_cast<uint32_t>(p.weight) & 0xFF;
      const uint32_t df = static_cast<uint32_t>(255 - p.weight) & 0xFF;
      for (int32_t c = 0; c < p.width; ++c) {
        uint32_t out = 0;
        for (int ch = 0; ch < 3; ++ch) {
          const uint32_t v = ((((from[c] >> (8 * ch)) & 0xFF) * sf) >> 8) +
                             ((((to[c] >> (8 * ch)) & 0xFF) * df) >> 8);
          out |= (v > 255 ? 255 : v) << (8 * ch);
        }
        to[c] = out;
      }
    }
  }
  pieces_.clear();
}
