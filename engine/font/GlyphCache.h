#pragma once
// The glyphs drawn so far, as the face gave them, so that typing and whole-text display
// blend a stored coverage bitmap instead of asking the face again. Keyed by character,
// height, direction and level count; the least recently drawn glyphs go first once the
// stored bytes pass the budget.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/GlyphFace.h"

// What one request to the face came to.
struct CachedGlyph {
  uint16_t advance = 0;
  bool found = false;     // the face had a glyph for the character
  int32_t width = 0;      // box of the coverage bitmap; 0 when there is nothing to draw
  int32_t height = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  // height rows of stride levels, each row zero past width up to a multiple of eight,
  // and eight zero bytes more at the end, so a blend may read eight levels from any place.
  int32_t stride = 0;
  std::vector<uint8_t> coverage;
};

class GlyphCache {
 public:
  // About 7,000 glyphs of 24 pixels, or 100 of the largest height.
  static constexpr size_t kDefaultBudget = 4u << 20;
  // What an entry costs besides its coverage: the glyph, its list and map nodes.
  static constexpr size_t kEntryOverhead = 128;

  static uint32_t KeyOf(uint16_t code, int32_t height, bool vertical, platform::GlyphLevels levels) {
    return uint32_t(code) | uint32_t(height & 0xFF) << 16 | uint32_t(vertical) << 24 |
           uint32_t(levels == platform::GlyphLevels::Gray17) << 25;
  }

  explicit GlyphCache(size_t budget = kDefaultBudget) : budget_(budget) {}

  // The stored glyph, made the most recent; null when not stored.
  const CachedGlyph* Find(uint32_t key);
  // Stores the glyph and drops the oldest ones beyond the budget; a glyph larger than the
  // whole budget is not kept. The stored copy, or the argument when it was not kept.
  const CachedGlyph& Insert(uint32_t key, CachedGlyph&& glyph);

  // A budget of 0 keeps nothing: every draw asks the face.
  void SetBudget(size_t bytes);
  size_t Budget() const { return budget_; }
  size_t Bytes() const { return bytes_; }
  size_t Count() const { return index_.size(); }

 private:
  struct Entry {
    uint32_t key;
    CachedGlyph glyph;
  };
  static size_t CostOf(const CachedGlyph& g) { return g.coverage.size() + kEntryOverhead; }
  void Trim();

  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> recent_;  // most recent first
  std::unordered_map<uint32_t, std::list<Entry>::iterator> index_;
  CachedGlyph unkept_;
};
