#pragma once
// Glyph outlines of a face at one pixel height, handed out as coverage bitmaps the
// way the engine's glyph renderer expects them: a black box with its origin, rows
// padded to four bytes, coverage in 65 or 17 levels.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform {

enum class GlyphLevels {
  Gray65,  // coverage 0 to 64
  Gray17,  // coverage 0 to 16
};

struct GlyphMetrics {
  int32_t blackBoxX = 0;  // width of the coverage bitmap
  int32_t blackBoxY = 0;  // rows of the coverage bitmap
  int32_t originX = 0;    // from the pen to the box's left edge
  int32_t originY = 0;    // from the baseline up to the box's top edge
  int32_t advanceX = 0;   // horizontal cell advance
};

// Bytes of one bitmap row: the width rounded up to a multiple of four.
inline int64_t GlyphRowBytes(int32_t width) { return (static_cast<int64_t>(width) + 3) / 4 * 4; }

class GlyphFace {
 public:
  virtual ~GlyphFace() = default;

  // Pixels from the top of a cell down to its baseline.
  virtual int32_t Ascent() const = 0;

  // Fills the metrics of the character (Shift-JIS code: lead byte * 256 + trail byte,
  // or the single byte) and returns the bytes its bitmap needs, rows padded to four
  // bytes; -1 when the face has no glyph for it. The bitmap is written into the buffer
  // only when it fits there, so a caller compares the result with its buffer's size.
  virtual int64_t GlyphOutline(uint16_t code, GlyphLevels levels, GlyphMetrics& metrics,
                               std::span<uint8_t> buffer) = 0;
};

struct GlyphFaceRequest {
  std::string faceNameSjis;  // the face the engine asks for
  int32_t height = 0;        // cell height in pixels
  bool vertical = false;
};

struct GlyphFaceResult {
  std::unique_ptr<GlyphFace> face;  // null on failure
  int32_t error = 0;                // non-zero on failure
};

// Opens the face standing in for the named one: FreeType over the fonts fontconfig finds,
// unless a test has put its own factory in place.
GlyphFaceResult OpenGlyphFace(const GlyphFaceRequest& request);

using GlyphFaceFactory = std::function<GlyphFaceResult(const GlyphFaceRequest&)>;
// An empty factory brings back the real faces.
void SetGlyphFaceFactory(GlyphFaceFactory factory);

}  // namespace platform
