#include "engine/font/Font.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/font/ShiftJis.h"
#include "engine/image/ImageHandle.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

std::unique_ptr<Font> TheFont;

namespace {

const std::string& HorizontalFace() {
  static const std::string name = platform::Utf8ToSjis("ＭＳ ゴシック");
  return name;
}

const std::string& VerticalFace() {
  static const std::string name = platform::Utf8ToSjis("@ＭＳ 明朝");
  return name;
}

inline uint32_t BlendByte(uint32_t colour, uint32_t pixel, uint32_t a) {
  return (colour * (255 - a) + pixel * a) >> 8;
}

// 65 levels: the blend toward the colour is applied twice, to all four bytes.
inline uint32_t Blend65(uint32_t pixel, const uint32_t c[4], uint32_t g) {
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

Font::Font() : glyphBuffer_(kGlyphBufferSize, 0) {}

Font::~Font() = default;

void Font::CreateFont(int32_t size, bool vertical) {
  face_.reset();
  size_ = std::clamp(size, kMinHeight, kMaxHeight);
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
  if (pair && code == kIdeographicSpace) return static_cast<uint16_t>(size_);
  if (!face_) return 0;

  std::fill(glyphBuffer_.begin(), glyphBuffer_.end(), 0);
  platform::GlyphMetrics m;
  const int64_t bytesNeeded = face_->GlyphOutline(code, levels, m, glyphBuffer_);
  if (bytesNeeded < 0) return 0;
  const uint16_t advance = static_cast<uint16_t>(std::clamp<int32_t>(m.advanceX, 0, 0xFFFF));

  // Draw only what the face really put into the buffer.
  const int32_t w = m.blackBoxX, h = m.blackBoxY;
  if (w <= 0 || h <= 0) return advance;
  const int64_t rowBytes = platform::GlyphRowBytes(w);
  if (bytesNeeded > static_cast<int64_t>(glyphBuffer_.size()) || rowBytes * h > bytesNeeded)
    return advance;

  Surface* surface = image ? image->GetSurface() : nullptr;
  if (!surface || !surface->HasPixels()) return advance;

  const int64_t left = static_cast<int64_t>(x) + m.originX;
  const int64_t top = static_cast<int64_t>(y) + ascent_ - m.originY;
  const int64_t rowFirst = std::max<int64_t>(0, -top);
  const int64_t rowEnd = std::min<int64_t>(h, surface->Height() - top);
  const int64_t colFirst = std::max<int64_t>(0, -left);
  const int64_t colEnd = std::min<int64_t>(w, surface->Width() - left);
  if (rowFirst >= rowEnd || colFirst >= colEnd) return advance;

  const uint32_t c[4] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255};
  const bool fine = levels == platform::GlyphLevels::Gray65;
  for (int64_t row = rowFirst; row < rowEnd; ++row) {
    const uint8_t* coverage = glyphBuffer_.data() + row * rowBytes;
    uint32_t* pixels = surface->Row(static_cast<int32_t>(top + row)) + (left + colFirst);
    for (int64_t col = colFirst; col < colEnd; ++col, ++pixels) {
      const uint32_t g = coverage[col];
      if (fine) {
        if (g != 0) *pixels = Blend65(*pixels, c, g);
      } else if (g >= 2) {
        *pixels = Blend17(*pixels, c, g);
      }
    }
  }
  return advance;
}
