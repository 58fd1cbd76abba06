#pragma once
// The buttons of the extras screens: a rectangle each, hit-tested in order, and looks
// that are cells of a parts picture as large as the button, copied onto its top-left
// corner.
#include <cstdint>
#include <span>

#include "engine/image/Geometry.h"

class ImageHandle;

// The first of the rectangles that holds the point, counted from 1; 0 for none.
uint8_t HitButton(std::span<const Rect> rects, int32_t x, int32_t y);

// Keyed copy of the cell of `parts` at (x, y), as large as `at`, to at's top-left corner
// of the target; nothing without a target.
void DrawCell(ImageHandle* target, ImageHandle* parts, const Rect& at, int32_t x, int32_t y);
