/*
 * Finds the button under a point and copies button looks out of a parts picture, taking the size
 * of each copy from the button's rectangle.
 */
#include "screens/ButtonLooks.h"

#include "engine/image/ImageHandle.h"

uint8_t HitButton(std::span<const Rect> rects, int32_t x, int32_t y) {
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(rects[i], x, y)) return static_cast<uint8_t>(i + 1);
  return 0;
}

void DrawCell(ImageHandle* target, ImageHandle* parts, const Rect& at, int32_t x, int32_t y) {
  if (!target) return;
  const Rect cell{x, y, x + (at.right - at.left), y + (at.bottom - at.top)};
  target->BltKeyed(parts, at.left, at.top, &cell, nullptr, nullptr);
}
