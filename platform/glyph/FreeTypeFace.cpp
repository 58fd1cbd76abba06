/*
 * Opens a font file with FreeType at one pixel size and renders single characters into the
 * caller's buffer. Open finds the file, builds the library and face handles, and hands them to the
 * new object, which keeps them for its lifetime. GlyphOutline then takes a Shift-JIS code through
 * UTF-8 to a code point, a glyph index and a grey bitmap, and rescales that to the levels asked
 * for. It renders into the face's one glyph slot, so each call overwrites the result of the last.
 */
#include "platform/glyph/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Text.h"
#include "platform/glyph/FaceFinder.h"

namespace platform {

struct FreeTypeFace::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first: closing the library frees its faces too, which would leave this pointer
  // dangling.
  ~Handles() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// The first code point of a UTF-8 string; '?' for anything malformed.
char32_t FirstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return U'?';
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  if (s[0] < 0x80) return s[0];
  // The lead byte tells how many bytes follow; a continuation byte in first place gives -1.
  int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : s[0] >= 0xC0 ? 1 : -1;
  if (extra < 0 || n < static_cast<size_t>(extra) + 1) return U'?';
  // The mask keeps the lead byte's payload: five bits with one byte following, four with two,
  // three with three. E3 81 82 starts as 3, becomes 0xC1 and ends as 0x3042.
  char32_t cp = s[0] & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return cp;
}

char32_t ToUnicode(uint16_t code) {
  std::string sjis;
  // Double-byte codes hold the lead byte in the upper half, and it must come first in the string.
  if (code > 0xFF) sjis.push_back(static_cast<char>(code >> 8));
  sjis.push_back(static_cast<char>(code & 0xFF));
  return FirstCodePoint(SjisToUtf8(sjis));
}

// FreeType's 256 levels onto the renderer's scale, rounded.
uint8_t MapCoverage(uint8_t v, int top) { return static_cast<uint8_t>((v * top + 127) / 255); }

}  // namespace

FreeTypeFace::FreeTypeFace(std::unique_ptr<Handles> handles, int32_t height)
    : handles_(std::move(handles)), height_(height) {
  // The em is the cell height, so the ascent is the font's share of it above the baseline.
  const FT_Face face = handles_->face;
  // A face without scalable outlines can report 0 here, which must not reach the division.
  const int64_t em = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const int64_t above = face->ascender;
  // Adding half an em rounds to the nearest pixel: an ascender of 1802 in an em of 2048 at height
  // 24 gives 21.
  ascent_ = static_cast<int32_t>((above * height + em / 2) / em);
}

FreeTypeFace::~FreeTypeFace() = default;

GlyphFaceResult FreeTypeFace::Open(const GlyphFaceRequest& request) {
  GlyphFaceResult result;
  if (request.height < 1) {
    result.error = kBadHeight;
    return result;
  }
  std::optional<FaceLocation> location = FaceFinder::Find(request.faceNameSjis);
  if (!location) {
    result.error = kNoFace;
    return result;
  }
  // Owns both handles from here on, so each early return below releases whatever was opened so
  // far.
  auto handles = std::make_unique<Handles>();
  if (FT_Error e = FT_Init_FreeType(&handles->library)) {
    result.error = e;
    return result;
  }
  if (FT_Error e = FT_New_Face(handles->library, location->file.c_str(), location->index, &handles->face)) {
    // Keeps the destructor from closing a face that never opened.
    handles->face = nullptr;
    result.error = e;
    return result;
  }
  // Pixel size = em = cell height: full-width glyphs then advance by the height.
  if (FT_Error e = FT_Set_Pixel_Sizes(handles->face, 0, static_cast<FT_UInt>(request.height))) {
    result.error = e;
    return result;
  }
  FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE);
  // The constructor is private, so std::make_unique could not call it.
  result.face.reset(new FreeTypeFace(std::move(handles), request.height));
  return result;
}

// Returns the bytes the bitmap needs, or -1 when it cannot be rendered. When the buffer is smaller
// than that, the metrics are filled in but no pixels are written.
int64_t FreeTypeFace::GlyphOutline(uint16_t code, GlyphLevels levels, GlyphMetrics& metrics,
                                   std::span<uint8_t> buffer) {
  metrics = GlyphMetrics{};
  const FT_Face face = handles_->face;
  const FT_UInt index = FT_Get_Char_Index(face, ToUnicode(code));
  // A character the font lacks has index 0, which loads the font's own placeholder glyph. Embedded
  // bitmaps are skipped so that the outline is what gets rendered.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) return -1;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) return -1;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // An empty glyph such as a space has no rows and passes whatever its pixel mode.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return -1;

  // Half-width glyphs advance by half the height, rounded down, as the cell width was.
  FT_Fixed units = 0;
  if (FT_IS_SCALABLE(face) && FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) == 0 &&
      face->units_per_EM > 0) {
    // Worked from the unscaled advance, since a hinted one may be rounded up: 1024 units of 2048
    // at height 25 give 12, not 13.
    metrics.advanceX = static_cast<int32_t>(static_cast<int64_t>(units) * height_ / face->units_per_EM);
  } else {
    // The slot's advance is in 64ths of a pixel.
    metrics.advanceX = static_cast<int32_t>(slot->advance.x >> 6);
  }
  metrics.blackBoxX = static_cast<int32_t>(bitmap.width);
  metrics.blackBoxY = static_cast<int32_t>(bitmap.rows);
  metrics.originX = slot->bitmap_left;
  metrics.originY = slot->bitmap_top;

  const int64_t rowBytes = GlyphRowBytes(metrics.blackBoxX);
  const int64_t size = rowBytes * metrics.blackBoxY;
  if (size > static_cast<int64_t>(buffer.size())) return size;

  const int top = levels == GlyphLevels::Gray65 ? 64 : 16;
  // A negative pitch means rows stored bottom-up; the top row is then the last in memory.
  const unsigned char* first = bitmap.buffer;
  // With a pitch of -8 and 3 rows this starts at byte 16, and the rows are then read at 16, 8 and
  // 0.
  if (bitmap.pitch < 0) first -= static_cast<ptrdiff_t>(bitmap.rows - 1) * bitmap.pitch;
  for (int32_t row = 0; row < metrics.blackBoxY; ++row) {
    const unsigned char* src = first + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    uint8_t* dst = buffer.data() + row * rowBytes;
    for (int32_t col = 0; col < metrics.blackBoxX; ++col) dst[col] = MapCoverage(src[col], top);
    // The caller's buffer may hold anything, so the padding is cleared row by row.
    std::memset(dst + metrics.blackBoxX, 0, static_cast<size_t>(rowBytes - metrics.blackBoxX));
  }
  return size;
}

}  // namespace platform
