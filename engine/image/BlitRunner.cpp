#include "engine/image/BlitRunner.h"

#include <algorithm>
#include <vector>

#include "engine/image/BlitKernels.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/Surface.h"

namespace {

// Where source pixel (x, y) is read from: the source picture itself, or a copy of the
// source rectangle when it overlaps the destination in the same picture, so that every
// kernel reads the picture as it was before the blit.
struct SourceView {
  const uint32_t* base;
  int64_t pitch;  // pixels
  int32_t ox, oy;
  const uint32_t* At(int64_t x, int64_t y) const { return base + (y - oy) * pitch + (x - ox); }
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rows of the prepared rectangle: op(destination, source, n) for each. In the
// stretched case the source row is first gathered into a line of n pixels; with
// gatherOnly (the plain copy) the gathered line is the result and op is not called.
// With a stretch kernel (stretchRows not null) each source row is gathered and prepared
// once for all the destination rows that repeat it, and op is not called.
template <class RowOp>
void Walk(Surface& dst, const Surface& src, const BlitWork& w, const BlitKernelSet& k, bool gatherOnly,
          StretchRowsFn stretchRows, const StretchArgs& args, RowOp op) {
  SourceView view{src.Pixels(), src.Width(), 0, 0};
  std::vector<uint32_t> copy;
  const bool inPlace = w.straight && w.src.left == w.dst.left && w.src.top == w.dst.top;
  if (&src == &dst && !inPlace && Overlaps(w.src, w.dst)) {
    const int32_t cw = w.src.right - w.src.left, ch = w.src.bottom - w.src.top;
    copy.resize(size_t(cw) * size_t(ch));
    for (int32_t y = 0; y < ch; ++y)
      std::copy_n(src.Row(w.src.top + y) + w.src.left, cw, copy.begin() + ptrdiff_t(y) * cw);
    view = SourceView{copy.data(), cw, w.src.left, w.src.top};
  }

  const int n = w.dst.right - w.dst.left;
  if (w.straight) {
    for (int32_t y = w.dst.top; y < w.dst.bottom; ++y)
      op(dst.Row(y) + w.dst.left, view.At(w.src.left, w.src.top + (y - w.dst.top)), n);
    return;
  }

  // Nearest-neighbour stepping: the same columns on every row, so they are found once,
  // counted from the source rectangle's left edge.
  std::vector<int32_t> cols(static_cast<size_t>(n));
  int64_t pos = 0;
  int64_t ex = w.ex;
  for (int i = 0; i < n; ++i) {
    cols[size_t(i)] = int32_t(pos);
    pos += w.qx;
    ex += w.rx;
    if (ex >= 0) {
      ++pos;
      ex -= w.dw;
    }
  }
  // The set-up keeps every step inside the source rectangle; never read outside it.
  if (cols.back() >= w.src.right - w.src.left) return;
  const int64_t limit = view.ox + view.pitch - w.src.left;  // pixels readable in a row
  const int blocks = n / 8;
  const size_t count = static_cast<size_t>(blocks);
  std::vector<int32_t> offsets(count * 8), base(count);
  std::vector<uint8_t> kind(count);
  for (int b = 0; b < blocks; ++b) {
    const int32_t first = cols[size_t(b) * 8], span = cols[size_t(b) * 8 + 7] - first;
    base[size_t(b)] = first;
    for (int j = 0; j < 8; ++j) offsets[size_t(b) * 8 + size_t(j)] = cols[size_t(b) * 8 + size_t(j)] - first;
    kind[size_t(b)] = span == 7 && first + 8 <= limit   ? kGatherRun
                      : span < 8 && first + 8 <= limit    ? kGatherOneLoad
                      : span < 16 && first + 16 <= limit ? kGatherTwoLoads
                                                         : kGatherEach;
  }
  int loadBlocks = 0;
  while (loadBlocks < blocks && (kind[size_t(loadBlocks)] == kGatherOneLoad || kind[size_t(loadBlocks)] == kGatherRun))
    ++loadBlocks;
  const GatherPlan plan{n, cols.data(), offsets.data(), base.data(), kind.data(), loadBlocks};
  int64_t sy = w.src.top, lastSy = -1;
  int64_t ey = w.ey;
  if (stretchRows) {
    std::vector<uint32_t*> rows;
    for (int32_t y = w.dst.top; y < w.dst.bottom && sy < w.src.bottom;) {
      rows.clear();
      const int64_t from = sy;
      // A few rows at a time, so that a tall enlargement's rows stay in the cache.
      for (; y < w.dst.bottom && sy == from && rows.size() < 8; ++y) {
        rows.push_back(dst.Row(y) + w.dst.left);
        sy += w.qy;
        ey += w.ry;
        if (ey >= 0) {
          ++sy;
          ey -= w.dh;
        }
      }
      stretchRows(rows.data(), int(rows.size()), view.At(w.src.left, from), plan, args);
    }
    return;
  }
  // A 1:1 step across reads the source row as it is.
  const bool across = cols.back() == n - 1;
  std::vector<uint32_t> line(gatherOnly || across ? 0 : static_cast<size_t>(n));
  for (int32_t y = w.dst.top; y < w.dst.bottom; ++y) {
    if (sy >= w.src.bottom) return;
    uint32_t* out = dst.Row(y) + w.dst.left;
    if (across) {
      op(out, view.At(w.src.left, sy), n);
    } else if (gatherOnly) {
      // An enlarged picture repeats source rows: each is gathered once.
      if (sy == lastSy) std::copy_n(dst.Row(y - 1) + w.dst.left, n, out);
      else k.gather(out, view.At(w.src.left, sy), plan);
    } else {
      if (sy != lastSy) k.gather(line.data(), view.At(w.src.left, sy), plan);
      op(out, line.data(), n);
    }
    lastSy = sy;
    sy += w.qy;
    ey += w.ry;
    if (ey >= 0) {
      ++sy;
      ey -= w.dh;
    }
  }
}

}  // namespace

int RunBlit(Surface& dst, const BlitRequest& r) {
  if (dst.PrepareBlt(r.src, r.x, r.y, r.srcRect, r.stretch, r.clip) != kBltDraw) return 0;
  const Surface& src = *r.src->GetSurface();
  const BlitWork& w = dst.Work();
  const BlitKernelSet& k = ActiveBlitKernels();
  const StretchKernelSet* sk = k.stretch;
  const bool mmx = r.family == BlitFamily::Mmx;
  StretchArgs args{src.ColorKey(), r.dstFactor, r.srcFactor, nullptr};
  switch (r.op) {
    case BlitOp::Keyed: {
      const uint32_t key = src.ColorKey();
      Walk(dst, src, w, k, false, sk ? sk->keyed : nullptr, args,
           [&](uint32_t* d, const uint32_t* s, int n) { k.keyed(d, s, n, key); });
      break;
    }
    case BlitOp::Copy:
      Walk(dst, src, w, k, true, sk ? sk->copy : nullptr, args,
           [&](uint32_t* d, const uint32_t* s, int n) { k.copy(d, s, n); });
      break;
    case BlitOp::Blend: {
      const BlendRowFn blend = mmx ? k.blendMmx : k.blendGeneric;
      Walk(dst, src, w, k, false, sk ? (mmx ? sk->blendMmx : sk->blendGeneric) : nullptr, args,
           [&](uint32_t* d, const uint32_t* s, int n) { blend(d, s, n, r.dstFactor, r.srcFactor); });
      break;
    }
    case BlitOp::Alpha: {
      const AlphaRowFn alpha = mmx ? k.alphaMmx : k.alphaGeneric;
      Walk(dst, src, w, k, false, sk ? (mmx ? sk->alphaMmx : sk->alphaGeneric) : nullptr, args,
           [&](uint32_t* d, const uint32_t* s, int n) { alpha(d, s, n); });
      break;
    }
    case BlitOp::Tinted: {
      // Rebuilt on every call from the two factors.
      TintTables tables;
      BuildTintTables(tables, r.dstFactor, r.srcFactor);
      const TintParams p{r.dstFactor, r.srcFactor, &tables};
      args.tint = &p;
      Walk(dst, src, w, k, false, sk ? sk->tinted : nullptr, args,
           [&](uint32_t* d, const uint32_t* s, int n) { k.tinted(d, s, n, p); });
      break;
    }
  }
  return 0;
}
