#pragma once
// Drawing helpers of the sample game's pictures: shapes, gradients and text through the
// engine's own glyph renderer. Colours are 0x00RRGGBB; a picture meant for the alpha blit
// carries its opacity in the fourth byte.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/ImageHandle.h"

class Font;

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);
  ImageHandle* Handle() { return image_.get(); }
  Surface& Pixels() { return *image_->GetSurface(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Writes colour and opacity as they are.
  void Set(int32_t x, int32_t y, uint32_t rgb, uint8_t alpha = 0);
  // Mixes rgb over the pixel by cover (0 to 255); the opacity rises the same way.
  void Blend(int32_t x, int32_t y, uint32_t rgb, uint8_t cover);
  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb,
                uint8_t alpha = 0);
  // Top colour to bottom colour over the rows of the rectangle.
  void VerticalGradient(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t topRgb,
                        uint32_t bottomRgb, uint8_t alpha = 0);
  void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb,
                 uint8_t alpha = 0);
  // Filled disc with a soft edge, blended over what is there.
  void Disc(double cx, double cy, double radius, uint32_t rgb, uint8_t cover = 255);
  void Ring(double cx, double cy, double radius, double width, uint32_t rgb);

  // Shift-JIS text in the font's current height, left edge at x. Returns the advance.
  // Where glyphs land the opacity becomes full, so text stays visible in alpha pictures.
  int32_t Text(Font& font, int32_t x, int32_t y, const std::string& sjis, uint32_t rgb);
  // The same centred on cx.
  int32_t CentredText(Font& font, int32_t cx, int32_t y, const std::string& sjis, uint32_t rgb);
  // Text with a one-pixel shadow below right.
  void ShadowText(Font& font, int32_t cx, int32_t y, const std::string& sjis, uint32_t rgb,
                  uint32_t shadow);

  static int32_t TextWidth(Font& font, const std::string& sjis);

 private:
  int32_t width_, height_;
  std::unique_ptr<ImageHandle> image_;
};

uint32_t MixRgb(uint32_t a, uint32_t b, double t);
