/*
 * Draws shapes and Shift-JIS text into a picture of 0xAARRGGBB pixels that the canvas owns.
 * Rectangles, frames and gradients go through Set, which replaces a pixel with its opacity; discs
 * and rings go through Blend, which mixes by coverage to get smooth edges. Text is drawn by the
 * Font, after which the canvas repairs the opacity of the rows around it.
 */
#include "tools/sample/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "platform/ShiftJis.h"

// Mixes each channel on its own and rounds: 0 and 255 at t = 0.5 give 128. The top byte of the
// result is 0, so callers add the opacity.
uint32_t MixRgb(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  for (int s = 0; s < 24; s += 8) {
    const double ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << s;
  }
  return out;
}

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height), image_(MakePicture(width, height)) {}

void Canvas::Set(int32_t x, int32_t y, uint32_t rgb, uint8_t alpha) {
  // The shape methods pass coordinates without clipping and rely on this null check, as they do on
  // the one in Blend.
  if (uint32_t* p = Pixels().PixelAt(x, y)) *p = (rgb & 0xFFFFFF) | (uint32_t{alpha} << 24);
}

void Canvas::Blend(int32_t x, int32_t y, uint32_t rgb, uint8_t cover) {
  uint32_t* p = Pixels().PixelAt(x, y);
  if (!p || cover == 0) return;
  const uint32_t old = *p;
  const uint32_t mixed = MixRgb(old & 0xFFFFFF, rgb, cover / 255.0);
  const uint32_t oldAlpha = old >> 24;
  // Coverage fills part of the opacity still missing, so it never falls or passes 255: 128 under a
  // cover of 128 becomes 128 + 127 * 128 / 255 = 191.
  const uint32_t alpha = oldAlpha + (255 - oldAlpha) * cover / 255;
  *p = mixed | (alpha << 24);
}

// Right and bottom are exclusive, here and in the gradient and frame, so an empty or reversed
// rectangle fills nothing.
void Canvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb,
                      uint8_t alpha) {
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) Set(x, y, rgb, alpha);
}

void Canvas::VerticalGradient(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              uint32_t topRgb, uint32_t bottomRgb, uint8_t alpha) {
  // Dividing by the height less one makes the last row exactly bottomRgb: 5 rows use t = 0, 0.25,
  // 0.5, 0.75 and 1. The minimum of 1 avoids a division by zero for a single row, which gets
  // topRgb.
  const int32_t rows = std::max(1, bottom - top - 1);
  for (int32_t y = top; y < bottom; ++y) {
    const uint32_t c = MixRgb(topRgb, bottomRgb, static_cast<double>(y - top) / rows);
    for (int32_t x = left; x < right; ++x) Set(x, y, c, alpha);
  }
}

void Canvas::FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb,
                       uint8_t alpha) {
  for (int32_t x = left; x < right; ++x) {
    Set(x, top, rgb, alpha);
    Set(x, bottom - 1, rgb, alpha);
  }
  for (int32_t y = top; y < bottom; ++y) {
    Set(left, y, rgb, alpha);
    Set(right - 1, y, rgb, alpha);
  }
}

// Coverage comes from the distance between pixel centre and disc centre: full up to half a pixel
// inside the radius, half on it, none from half a pixel outside. The box is a pixel larger on each
// side to take in that soft edge.
void Canvas::Disc(double cx, double cy, double radius, uint32_t rgb, uint8_t cover) {
  const int32_t x0 = static_cast<int32_t>(std::floor(cx - radius - 1));
  const int32_t x1 = static_cast<int32_t>(std::ceil(cx + radius + 1));
  const int32_t y0 = static_cast<int32_t>(std::floor(cy - radius - 1));
  const int32_t y1 = static_cast<int32_t>(std::ceil(cy + radius + 1));
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const double edge = std::clamp(radius - d + 0.5, 0.0, 1.0);
      if (edge > 0) Blend(x, y, rgb, static_cast<uint8_t>(std::lround(edge * cover)));
    }
}

void Canvas::Ring(double cx, double cy, double radius, double width, uint32_t rgb) {
  const int32_t r = static_cast<int32_t>(std::ceil(radius + width + 1));
  for (int32_t y = static_cast<int32_t>(cy) - r; y <= static_cast<int32_t>(cy) + r; ++y)
    for (int32_t x = static_cast<int32_t>(cx) - r; x <= static_cast<int32_t>(cx) + r; ++x) {
      // Distance from the circle line itself, so the band lies half inside and half outside the
      // radius. With radius 10 and width 4, a pixel centre 12 away gets half coverage.
      const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
      const double edge = std::clamp(width / 2 - d + 0.5, 0.0, 1.0);
      if (edge > 0) Blend(x, y, rgb, static_cast<uint8_t>(std::lround(edge * 255)));
    }
}

int32_t Canvas::Text(Font& font, int32_t x, int32_t y, const std::string& sjis, uint32_t rgb) {
  // The renderer blends all four bytes toward the colour; keep a copy of the opacity and
  // make every touched pixel opaque afterwards.
  // Only the rows around the line can change, which keeps text on a tall canvas cheap.
  Surface& s = Pixels();
  // With size 16 and y = 100 this is rows 84 to 131. Clamping both ends leaves an empty range for
  // a line far off the canvas.
  const int32_t top = std::clamp(y - font.Size(), 0, height_), bottom = std::clamp(y + 2 * font.Size(), 0, height_);
  std::vector<uint32_t> before(static_cast<size_t>(width_) * static_cast<size_t>(bottom - top));
  for (int32_t row = top; row < bottom; ++row)
    std::copy(s.Row(row), s.Row(row) + width_, before.begin() + static_cast<size_t>(row - top) * width_);
  const int32_t start = x;
  for (size_t i = 0; i < sjis.size();) {
    // A lead byte that ends the string has no partner and is drawn as a single byte.
    const bool pair = platform::IsCp932LeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size();
    const std::string ch = sjis.substr(i, pair ? 2 : 1);
    x += font.DrawChar(image_.get(), x, y, ch.c_str(), rgb);
    i += pair ? 2 : 1;
  }
  for (int32_t row = top; row < bottom; ++row) {
    uint32_t* p = s.Row(row);
    const uint32_t* b = before.data() + static_cast<size_t>(row - top) * width_;
    // A pixel counts as touched only if its colour changed. Others get their old value back,
    // opacity included, so text in the exact colour of its background leaves no trace.
    for (int32_t col = 0; col < width_; ++col)
      if ((p[col] & 0xFFFFFF) != (b[col] & 0xFFFFFF))
        p[col] = (p[col] & 0xFFFFFF) | 0xFF000000u;
      else
        p[col] = b[col];
  }
  return x - start;
}

// Adds up the advances DrawChar returns while drawing on a scratch picture. It must split
// characters just as Text does, or centred text would shift.
int32_t Canvas::TextWidth(Font& font, const std::string& sjis) {
  std::unique_ptr<ImageHandle> scratch = MakePicture(64, 64);
  int32_t w = 0;
  for (size_t i = 0; i < sjis.size();) {
    const bool pair = platform::IsCp932LeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size();
    const std::string ch = sjis.substr(i, pair ? 2 : 1);
    w += font.DrawChar(scratch.get(), 0, 0, ch.c_str(), 0xFFFFFF);
    i += pair ? 2 : 1;
  }
  return w;
}

int32_t Canvas::CentredText(Font& font, int32_t cx, int32_t y, const std::string& sjis,
                            uint32_t rgb) {
  return Text(font, cx - TextWidth(font, sjis) / 2, y, sjis, rgb);
}

void Canvas::ShadowText(Font& font, int32_t cx, int32_t y, const std::string& sjis, uint32_t rgb,
                        uint32_t shadow) {
  // Measured once for both passes, so the shadow sits exactly one pixel right and down. It is
  // drawn first because the text has to cover it.
  const int32_t x = cx - TextWidth(font, sjis) / 2;
  Text(font, x + 1, y + 1, sjis, shadow);
  Text(font, x, y, sjis, rgb);
}
