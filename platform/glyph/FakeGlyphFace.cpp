/*
 * Answers glyph requests from tables that a test fills, or with a plain box when the code has no
 * entry. GlyphOutline checks the missing codes first, then picks the glyph, then lets a claimed
 * size replace the real one.
 */
#include "platform/glyph/FakeGlyphFace.h"

#include <algorithm>
#include <cstring>

namespace platform {

FakeGlyphFace::Glyph FakeGlyphFace::DefaultGlyph(uint16_t code) const {
  Glyph g;
  // At height 24, code 0x41 is 12 wide and code 0x82A0 is 24 wide.
  g.metrics.advanceX = code > 0xFF ? height_ : height_ / 2;
  g.metrics.blackBoxX = g.metrics.advanceX;
  g.metrics.blackBoxY = height_;
  g.metrics.originX = 0;
  g.metrics.originY = ascent_;
  g.coverage.assign(static_cast<size_t>(g.metrics.blackBoxX) * g.metrics.blackBoxY, 64);
  return g;
}

int64_t FakeGlyphFace::GlyphOutline(uint16_t code, GlyphLevels levels, GlyphMetrics& metrics,
                                    std::span<uint8_t> buffer) {
  ++calls;
  lastCode = code;
  metrics = GlyphMetrics{};
  if (missing_.count(code)) return -1;
  auto it = glyphs_.find(code);
  const Glyph glyph = it != glyphs_.end() ? it->second : DefaultGlyph(code);
  metrics = glyph.metrics;
  const int32_t w = std::max(0, metrics.blackBoxX);
  const int32_t h = std::max(0, metrics.blackBoxY);
  const int64_t rowBytes = GlyphRowBytes(w);
  int64_t size = rowBytes * h;
  if (auto c = claimed_.find(code); c != claimed_.end()) size = c->second;
  if (size < 0) return -1;
  // A buffer that is too small gets nothing written, but the metrics are already set, so a caller
  // can ask for the size first.
  if (size > static_cast<int64_t>(buffer.size())) return size;
  // A claimed size may be larger or smaller than the bitmap: the surplus stays zero, and a
  // shortfall cuts the bitmap off.
  const int64_t written = std::min<int64_t>(size, rowBytes * h);
  std::memset(buffer.data(), 0, static_cast<size_t>(size));
  for (int64_t i = 0; i < written; ++i) {
    const int64_t row = i / rowBytes, col = i % rowBytes;
    // Padding columns have no entry in the unpadded coverage and keep their zero.
    if (col >= w) continue;
    const size_t at = static_cast<size_t>(row * w + col);
    const uint8_t v = at < glyph.coverage.size() ? glyph.coverage[at] : 0;
    // For 17 levels, 64 gives 16 and 34 gives 9; the cap holds values above 64 to 16.
    buffer[static_cast<size_t>(i)] = levels == GlyphLevels::Gray65 ? v : static_cast<uint8_t>(std::min(16, (v + 2) / 4));
  }
  return size;
}

}  // namespace platform
