#pragma once
// A face with fixed metrics for tests: every character is a box of full coverage filling
// its cell (full-width codes as wide as the height, single bytes half as wide), unless a
// test sets a glyph of its own.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/GlyphFace.h"

namespace platform {

class FakeGlyphFace : public GlyphFace {
 public:
  struct Glyph {
    GlyphMetrics metrics;
    // blackBoxX * blackBoxY coverage values on the 0-64 scale, row by row, unpadded;
    // the 17-level form takes a quarter of each, rounded.
    std::vector<uint8_t> coverage;
  };

  FakeGlyphFace(int32_t height, int32_t ascent) : height_(height), ascent_(ascent) {}

  void SetGlyph(uint16_t code, Glyph glyph) { glyphs_[code] = std::move(glyph); }
  void SetMissing(uint16_t code) { missing_.insert(code); }
  // A glyph whose metrics claim more than its bitmap holds.
  void SetClaimedSize(uint16_t code, int64_t bytes) { claimed_[code] = bytes; }

  int32_t Ascent() const override { return ascent_; }
  int64_t GlyphOutline(uint16_t code, GlyphLevels levels, GlyphMetrics& metrics,
                       std::span<uint8_t> buffer) override;

  int calls = 0;          // how often a glyph was asked for
  uint16_t lastCode = 0;  // the code of the last glyph asked for

 private:
  Glyph DefaultGlyph(uint16_t code) const;

  int32_t height_;
  int32_t ascent_;
  std::map<uint16_t, Glyph> glyphs_;
  std::set<uint16_t> missing_;
  std::map<uint16_t, int64_t> claimed_;
};

}  // namespace platform
