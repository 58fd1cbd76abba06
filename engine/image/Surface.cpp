#include "engine/image/Surface.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#include "engine/image/ImageHandle.h"

namespace {
// 16384 x 16384 pixels; anything larger is refused as an allocation failure.
constexpr uint64_t kMaxSurfaceBytes = uint64_t{1} << 30;
constexpr uintptr_t kPixelAlignment = 64;
}  // namespace

Surface::Surface() = default;

Surface::~Surface() { Release(); }

int Surface::Alloc(int32_t width, int32_t height) {
  Release();
  if (width <= 0 || height <= 0) return 1;
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
  if (bytes > kMaxSurfaceBytes) return 0;
  // The pixels start on a cache line: a row of a frame-wide picture then fills whole lines,
  // and the blits' 32-byte stores never straddle one.
  std::unique_ptr<uint8_t[]> heap(new (std::nothrow) uint8_t[bytes + kPixelAlignment - 1]);
  std::unique_ptr<uint32_t*[]> rows(new (std::nothrow) uint32_t*[size_t(height)]);
  if (!heap || !rows) return 0;
  const auto address = reinterpret_cast<uintptr_t>(heap.get());
  pixels_ = reinterpret_cast<uint32_t*>(heap.get() + ((kPixelAlignment - address % kPixelAlignment) % kPixelAlignment));
  heap_ = std::move(heap);
  rows_ = std::move(rows);
  bounds_ = Rect{0, 0, width, height};
  pitch_ = width * 4;
  for (int32_t y = 0; y < height; ++y) rows_[y] = pixels_ + size_t(y) * size_t(width);
  return 1;
}

int Surface::Create(int32_t width, int32_t height) {
  if (Alloc(width, height) == 0) return 0;
  if (pixels_) Fill(0xFFFFFFFFu, nullptr);
  return 1;
}

int Surface::Resize(int32_t width, int32_t height) {
  if (bounds_.right == width && bounds_.bottom == height) return 0;
  return Create(width, height);
}

int Surface::Release() {
  heap_.reset();
  rows_.reset();
  pixels_ = nullptr;
  bounds_ = Rect{};
  pitch_ = 0;
  return 0;
}

void Surface::GetSize(int32_t* width, int32_t* height) const {
  const bool has = pixels_ != nullptr;
  if (width) *width = has ? bounds_.right : 0;
  if (height) *height = has ? bounds_.bottom : 0;
}

int Surface::SetColorKey(uint8_t red, uint8_t green, uint8_t blue) {
  colorKey_ = uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
  return 0;
}

uint32_t* Surface::PixelAt(int32_t x, int32_t y) {
  if (!pixels_ || x < 0 || y < 0 || x >= bounds_.right || y >= bounds_.bottom) return nullptr;
  return rows_[y] + x;
}

const uint32_t* Surface::PixelAt(int32_t x, int32_t y) const {
  return const_cast<Surface*>(this)->PixelAt(x, y);
}

int Surface::Fill(uint32_t colour, const Rect* area) {
  if (!pixels_) return 1;
  if (colour == 0xFFFFFFFFu) colour = fillColor_;
  Rect r = area ? *area : bounds_;
  // Callers mean rectangles inside the picture; a stray one must not write outside it.
  r.left = std::max(r.left, bounds_.left);
  r.top = std::max(r.top, bounds_.top);
  r.right = std::min(r.right, bounds_.right);
  r.bottom = std::min(r.bottom, bounds_.bottom);
  if (IsEmpty(r)) return 0;
  // The C library's wide fill stores whole vectors; a plain loop stores a pixel at a time,
  // which makes a full-screen fill cost several frame copies.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  const size_t n = static_cast<size_t>(r.right - r.left);
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::wmemset(reinterpret_cast<wchar_t*>(rows_[y] + r.left), static_cast<wchar_t>(colour), n);
  return 0;
}

int Surface::Load(const char* path, uint32_t /*extra*/) {
  DibHandle dib = ReadBmp(path);
  if (!dib) return 1;
  return FromDib(std::move(dib), 0) != 0 ? 0 : 1;
}

int Surface::PrepareBlt(ImageHandle* source, int32_t x, int32_t y, const Rect* sourceRect,
                        const Size* stretch, Rect* clip) {
  Surface* src = source ? source->GetSurface() : nullptr;
  const Rect srcBounds = (src && src->HasPixels()) ? src->bounds_ : Rect{};
  const Rect sr = sourceRect ? *sourceRect : srcBounds;
  // Coordinates come from scripts and save records too: all sums are taken in 64 bits.
  int64_t sl = sr.left, st = sr.top, sRight = sr.right, sBottom = sr.bottom;

  Rect c = bounds_;
  if (clip) {
    clip->left = std::max(clip->left, bounds_.left);
    clip->top = std::max(clip->top, bounds_.top);
    clip->right = std::min(clip->right, bounds_.right);
    clip->bottom = std::min(clip->bottom, bounds_.bottom);
    c = *clip;
  }
  auto inside = [&] {
    return sl >= srcBounds.left && st >= srcBounds.top && sRight <= srcBounds.right &&
           sBottom <= srcBounds.bottom;
  };
  auto narrow = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  auto store = [&](int64_t dl, int64_t dt, int64_t dr, int64_t db) {
    work_.src = Rect{narrow(sl), narrow(st), narrow(sRight), narrow(sBottom)};
    work_.dst = Rect{narrow(dl), narrow(dt), narrow(dr), narrow(db)};
  };

  const int64_t sw = sRight - sl, sh = sBottom - st;
  if (!stretch || (stretch->cx == sw && stretch->cy == sh)) {
    work_.straight = 1;
    int64_t dl = x, dt = y, dr = int64_t(x) + sw, db = int64_t(y) + sh;
    if (dl < c.left) { sl += c.left - dl; dl = c.left; }
    if (dt < c.top) { st += c.top - dt; dt = c.top; }
    if (dr > c.right) { sRight -= dr - c.right; dr = c.right; }
    if (db > c.bottom) { sBottom -= db - c.bottom; db = c.bottom; }
    store(dl, dt, dr, db);
    if (sl >= sRight || st >= sBottom) return kBltNothing;
    return inside() ? kBltDraw : kBltOutside;
  }

  work_.straight = 0;
  const int64_t dw = stretch->cx, dh = stretch->cy;
  int64_t dl = x, dt = y, dr = int64_t(x) + dw, db = int64_t(y) + dh;
  // A zero size, an empty source or a destination wholly left of or above the clip
  // draws nothing; testing these first keeps the error terms below far from overflow.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || c.left - int64_t(x) >= dw ||
      c.top - int64_t(y) >= dh) {
    store(dl, dt, dr, db);
    return kBltNothing;
  }
  // A destination cut by `cut` pixels on its leading side: the error term and the first
  // source pixel advance as the stepping would have advanced them.
  auto skipLeading = [](int64_t cut, int64_t srcSize, int64_t dstSize, int64_t& error,
                        int64_t& srcStart) {
    error = srcSize * cut - dstSize;
    if (error > 0) {
      const int64_t k = error / dstSize + 1;
      error -= k * dstSize;
      srcStart += k;
    }
  };
  int64_t ex = -dw, ey = -dh;
  if (const int64_t d = c.left - int64_t(x); d >= 1) {
    skipLeading(d, sw, dw, ex, sl);
    dl = c.left;
  }
  if (const int64_t d = c.top - int64_t(y); d >= 1) {
    skipLeading(d, sh, dh, ey, st);
    dt = c.top;
  }
  dr = std::min<int64_t>(dr, c.right);
  db = std::min<int64_t>(db, c.bottom);
  store(dl, dt, dr, db);
  if (sl >= sRight || st >= sBottom || dl >= dr || dt >= db) return kBltNothing;
  work_.dw = int32_t(dw);
  work_.dh = int32_t(dh);
  work_.qx = narrow(sw / dw);
  work_.rx = int32_t(sw % dw);
  work_.qy = narrow(sh / dh);
  work_.ry = int32_t(sh % dh);
  work_.ex = int32_t(ex - 1);
  work_.ey = int32_t(ey - 1);
  return inside() ? kBltDraw : kBltOutside;
}
