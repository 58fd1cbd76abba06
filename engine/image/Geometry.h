#pragma once
// Rectangles are left, top, right, bottom (right and bottom exclusive), as everywhere in
// the engine; the window's dirty rectangle and the blits share the one type.
#include <cstdint>

#include "platform/WindowEvent.h"

using Rect = platform::Rect;

struct Size {
  int32_t cx = 0, cy = 0;
};

inline bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The hit test of every button: left <= x < right and top <= y < bottom.
inline bool PtInRect(const Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
