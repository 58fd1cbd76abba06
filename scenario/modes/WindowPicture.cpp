/*
 * Measures the window picture and draws it whole; a size of 0 stands for a picture that is not
 * there, and that size stops the draw before the image is used.
 */
#include "scenario/modes/WindowPicture.h"

#include "engine/image/ImageHandle.h"
#include "scenario/Scenario.h"

int32_t WindowPictureWidth() { return WindowBaseImage ? WindowBaseImage->GetWidth() : 0; }
int32_t WindowPictureHeight() { return WindowBaseImage ? WindowBaseImage->GetHeight() : 0; }

void DrawWindowPicture(ImageHandle* dst, int32_t x, int32_t y) {
  const int32_t w = WindowPictureWidth();
  const int32_t h = WindowPictureHeight();
  if (!dst || w <= 0 || h <= 0) return;
  const Rect whole{0, 0, w, h};
  dst->BltAlpha(WindowBaseImage.get(), x, y, &whole, nullptr, nullptr);
}
