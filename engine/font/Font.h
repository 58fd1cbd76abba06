#pragma once
// The glyph renderer: draws one Shift-JIS character at a time into a picture in a colour
// and returns its advance; callers lay the text out themselves. One height is active at a
// time, set by CreateFont. Glyphs once drawn are kept (any height), so drawing them again
// only blends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/font/GlyphCache.h"
#include "platform/GlyphFace.h"

class ImageHandle;

class Font {
 public:
  // A script can ask for any height; beyond these the glyphs would be of no use and
  // would no longer fit the glyph buffer.
  static constexpr int32_t kMinHeight = 1;
  static constexpr int32_t kMaxHeight = 200;
  static constexpr size_t kGlyphBufferSize = 65536;
  static constexpr uint16_t kIdeographicSpace = 0x8140;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Replaces the face with one of the height (clamped to the range above). On failure
  // shows "[n]" captioned "CreateFont"; later draws then draw nothing and advance 0.
  void CreateFont(int32_t size, bool vertical);

  // The cell's top-left is (x, y); colour is 0x00RRGGBB. 65 coverage levels.
  uint16_t DrawChar(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour);
  // The same with 17 levels (ruby of the backlog, the log review, the staff names).
  uint16_t DrawChar24(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour);
  // The same with 17 levels (ruby of the message window).
  uint16_t DrawCharSmall(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour);

  // Bytes the kept glyphs may take; 0 keeps none (every draw asks the face).
  void SetGlyphCacheBudget(size_t bytes) { cache_.SetBudget(bytes); }
  const GlyphCache& Glyphs() const { return cache_; }

  int32_t Size() const { return size_; }
  int32_t Ascent() const { return ascent_; }
  bool HasFace() const { return face_ != nullptr; }

 private:
  uint16_t Draw(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour,
                platform::GlyphLevels levels);

  CachedGlyph Rasterize(uint16_t code, platform::GlyphLevels levels);

  std::unique_ptr<platform::GlyphFace> face_;
  int32_t size_ = 0;
  int32_t ascent_ = 0;
  bool vertical_ = false;
  std::vector<uint8_t> glyphBuffer_;
  GlyphCache cache_;
};

// Made at window creation with 24-pixel glyphs, freed at window destruction.
extern std::unique_ptr<Font> TheFont;
