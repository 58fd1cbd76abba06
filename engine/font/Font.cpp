/*
 * Turns a character code into a cached coverage bitmap and blends it into a picture. CreateFont
 * must have opened a face before a draw can yield a glyph. The three public draw calls differ only
 * in the level count they hand to Draw, which looks in the cache first and has Rasterize ask the
 * face on a miss. The advance comes back even when there is no picture to draw into.
 */
#include "engine/font/Font.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/font/GlyphBlend.h"
#include "engine/font/ShiftJis.h"
#include "engine/image/ImageHandle.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

std::unique_ptr<Font> TheFont;

// The cache key keeps the height in one byte.
static_assert(Font::kMaxHeight < 256);

namespace {

const std::string& HorizontalFace() {
  static const std::string name = platform::Utf8ToSjis("ＭＳ ゴシック");
  return name;
}

const std::string& VerticalFace() {
  static const std::string name = platform::Utf8ToSjis("@ＭＳ 明朝");
  return name;
}

}  // namespace

Font::Font() : glyphBuffer_(kGlyphBufferSize, 0) {}

Font::~Font() = default;

void Font::CreateFont(int32_t size, bool vertical) {
  face_.reset();
  size_ = std::clamp(size, kMinHeight, kMaxHeight);
  vertical_ = vertical;
  ascent_ = 0;
  platform::GlyphFaceRequest request;
  request.faceNameSjis = vertical ? VerticalFace() : HorizontalFace();
  request.height = size_;
  request.vertical = vertical;
  platform::GlyphFaceResult result = platform::OpenGlyphFace(request);
  if (!result.face) {
    char text[32];
    std::snprintf(text, sizeof text, "[%d]", static_cast<int>(result.error));
    platform::ShowMessageBox(text, "CreateFont", platform::BoxButtons::Ok, platform::BoxIcon::None);
    return;
  }
  face_ = std::move(result.face);
  ascent_ = face_->Ascent();
}

uint16_t Font::DrawChar(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour) {
  return Draw(image, x, y, sjis, colour, platform::GlyphLevels::Gray65);
}

uint16_t Font::DrawChar24(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour) {
  return Draw(image, x, y, sjis, colour, platform::GlyphLevels::Gray17);
}

uint16_t Font::DrawCharSmall(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour) {
  return Draw(image, x, y, sjis, colour, platform::GlyphLevels::Gray17);
}

uint16_t Font::Draw(ImageHandle* image, int32_t x, int32_t y, const char* sjis, uint32_t colour,
                    platform::GlyphLevels levels) {
  if (!sjis || *sjis == '\0') return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sjis);
  // A lead byte is followed at least by the text's NUL, so the second byte is readable.
  const bool pair = IsLeadByte(sjis);
  const uint16_t code = pair ? static_cast<uint16_t>(bytes[0] << 8 | bytes[1]) : bytes[0];
  // Answered before the face is checked, so this space advances by the full height even without a
  // face.
  if (pair && code == kIdeographicSpace) return static_cast<uint16_t>(size_);
  if (!face_) return 0;

  // With code 0x82A0, height 24, horizontal and 65 levels the key is 0x001882A0.
  const uint32_t key = GlyphCache::KeyOf(code, size_, vertical_, levels);
  const CachedGlyph* glyph = cache_.Find(key);
  // A character the face lacks is stored too, with found false, so repeating it does not ask the
  // face again while the entry is kept.
  if (!glyph) glyph = &cache_.Insert(key, Rasterize(code, levels));
  if (!glyph->found) return 0;

  Surface* surface = image ? image->GetSurface() : nullptr;
  // The box's top is the baseline less originY: y 10, ascent 20 and originY 18 give row 12. The
  // 64-bit sums cannot overflow for extreme positions.
  if (surface && surface->HasPixels() && glyph->width > 0)
    BlendGlyph(*surface, static_cast<int64_t>(x) + glyph->originX,
               static_cast<int64_t>(y) + ascent_ - glyph->originY, *glyph, colour, levels);
  return glyph->advance;
}

CachedGlyph Font::Rasterize(uint16_t code, platform::GlyphLevels levels) {
  CachedGlyph glyph;
  // The buffer is shared by all glyphs, so what the last one left must not show as coverage in
  // this one.
  std::fill(glyphBuffer_.begin(), glyphBuffer_.end(), 0);
  platform::GlyphMetrics m;
  const int64_t bytesNeeded = face_->GlyphOutline(code, levels, m, glyphBuffer_);
  if (bytesNeeded < 0) return glyph;
  glyph.found = true;
  // The advance is set before the box checks, so a glyph without a usable bitmap still moves the
  // text on.
  glyph.advance = static_cast<uint16_t>(std::clamp<int32_t>(m.advanceX, 0, 0xFFFF));

  // Keep only what the face really put into the buffer.
  const int32_t w = m.blackBoxX, h = m.blackBoxY;
  if (w <= 0 || h <= 0) return glyph;
  const int64_t rowBytes = platform::GlyphRowBytes(w);
  if (bytesNeeded > static_cast<int64_t>(glyphBuffer_.size()) || rowBytes * h > bytesNeeded) return glyph;
  glyph.width = w;
  glyph.height = h;
  glyph.originX = m.originX;
  glyph.originY = m.originY;
  glyph.stride = (w + 7) / 8 * 8;
  // A box 13 wide and 10 high has stride 16 and takes 168 bytes.
  glyph.coverage.assign(static_cast<size_t>(glyph.stride) * h + 8, 0);
  for (int32_t row = 0; row < h; ++row)
    std::copy_n(glyphBuffer_.data() + row * rowBytes, w, glyph.coverage.data() + size_t(row) * glyph.stride);
  return glyph;
}
