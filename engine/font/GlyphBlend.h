#pragma once
// Blending a glyph's coverage into a picture in a colour: 65 levels pull every byte toward
// the colour twice, 17 levels once and keep the fourth byte. Pixels outside the picture
// are left out.
#include <cstddef>
#include <cstdint>

#include "platform/GlyphFace.h"

class Surface;
struct CachedGlyph;

// The glyph's box starts at (left, top) of the picture.
void BlendGlyph(Surface& surface, int64_t left, int64_t top, const CachedGlyph& glyph, uint32_t colour,
                platform::GlyphLevels levels);

// The part of a glyph that lies inside the picture.
struct GlyphSpan {
  uint32_t* pixels;          // first pixel of the first row
  ptrdiff_t pitch;           // pixels from one picture row to the next
  int room;                  // pixels from each row's first to the picture's right edge
  const uint8_t* coverage;   // first level of the first row
  ptrdiff_t stride;          // levels from one row to the next
  bool padded;               // each coverage row is zero up to a multiple of eight
  int width;                 // pixels drawn per row
  int rows;
};

// The plain form is the reference; the AVX2 form (null where the processor lacks it)
// gives the same pixels and is what BlendGlyph runs when it can.
using GlyphBlendFn = void (*)(const GlyphSpan& span, uint32_t colour, platform::GlyphLevels levels);
void BlendGlyphPlain(const GlyphSpan& span, uint32_t colour, platform::GlyphLevels levels);
GlyphBlendFn Avx2GlyphBlend();
