/*
 * Clips a cached glyph to the picture and blends its coverage into the pixels. BlendGlyph
 * describes the visible part as a GlyphSpan and passes it to the blend routine chosen on its first
 * drawing call. The plain routine does no clipping of its own and relies on the span lying inside
 * the picture.
 */
#include "engine/font/GlyphBlend.h"

#include <algorithm>

#include "engine/font/GlyphCache.h"
#include "engine/image/Surface.h"

namespace {

// The weights sum to 255 but the shift divides by 256, so colour 255 at a = 0 gives 254.
inline uint32_t BlendByte(uint32_t colour, uint32_t pixel, uint32_t a) {
  return (colour * (255 - a) + pixel * a) >> 8;
}

// 65 levels: the blend toward the colour is applied twice, to all four bytes.
inline uint32_t Blend65(uint32_t pixel, const uint32_t c[4], uint32_t g) {
  // The weight the old pixel keeps: g 32 gives 128, g 64 gives 0. g 0 would also wrap to 0 and
  // paint the full colour, so the caller must skip it.
  const uint32_t a = (256 - 4 * g) & 0xFF;
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t p = (pixel >> (8 * i)) & 0xFF;
    p = BlendByte(c[i], p, a);
    p = BlendByte(c[i], p, a);
    out |= p << (8 * i);
  }
  return out;
}

// 17 levels: one blend of blue, green and red; the fourth byte stays.
inline uint32_t Blend17(uint32_t pixel, const uint32_t c[4], uint32_t g) {
  const uint32_t a = (256 - 16 * g) & 0xFF;
  uint32_t out = pixel & 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    const uint32_t p = (pixel >> (8 * i)) & 0xFF;
    out |= BlendByte(c[i], p, a) << (8 * i);
  }
  return out;
}

}  // namespace

void BlendGlyphPlain(const GlyphSpan& span, uint32_t colour, platform::GlyphLevels levels) {
  const uint32_t c[4] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255};
  const bool fine = levels == platform::GlyphLevels::Gray65;
  for (int r = 0; r < span.rows; ++r) {
    uint32_t* pixels = span.pixels + r * span.pitch;
    const uint8_t* coverage = span.coverage + r * span.stride;
    for (int i = 0; i < span.width; ++i) {
      const uint32_t g = coverage[i];
      if (fine) {
        if (g != 0) pixels[i] = Blend65(pixels[i], c, g);
      } else if (g >= 2) {
        pixels[i] = Blend17(pixels[i], c, g);
      }
    }
  }
}

void BlendGlyph(Surface& surface, int64_t left, int64_t top, const CachedGlyph& glyph, uint32_t colour,
                platform::GlyphLevels levels) {
  const int64_t w = glyph.width, h = glyph.height;
  const int64_t rowFirst = std::max<int64_t>(0, -top);
  const int64_t rowEnd = std::min<int64_t>(h, surface.Height() - top);
  // With left = -3 the first three columns are cut; with left = 95 in a picture 100 wide, colEnd
  // is at most 5.
  const int64_t colFirst = std::max<int64_t>(0, -left);
  const int64_t colEnd = std::min<int64_t>(w, surface.Width() - left);
  if (rowFirst >= rowEnd || colFirst >= colEnd) return;
  static const GlyphBlendFn blend = Avx2GlyphBlend() ? Avx2GlyphBlend() : BlendGlyphPlain;
  GlyphSpan span;
  span.pixels = surface.Row(static_cast<int32_t>(top + rowFirst)) + (left + colFirst);
  span.pitch = surface.Pitch() / 4;
  span.room = static_cast<int>(surface.Width() - (left + colFirst));
  span.coverage = glyph.coverage.data() + rowFirst * glyph.stride + colFirst;
  span.stride = glyph.stride;
  // Once columns are cut at the left, eight levels read from the new start could run past the
  // padding into the next row.
  span.padded = colFirst == 0;
  span.width = static_cast<int>(colEnd - colFirst);
  span.rows = static_cast<int>(rowEnd - rowFirst);
  blend(span, colour, levels);
}
