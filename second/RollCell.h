#pragma once
// The picture sheet of the second program's endings, "roll_01.bmp" in the system folder:
// sixteen 320 x 240 pictures, two to a row. The end roll cross-fades them one after
// another; the epilogue turns them in like cards.
#include <cstdint>

#include "engine/image/Geometry.h"

inline constexpr const char* kRollSheetPicture = "roll_01.bmp";
inline constexpr int32_t kRollCellWidth = 320;
inline constexpr int32_t kRollCellHeight = 240;
inline constexpr int kRollCellCount = 16;

// Cell i of the sheet: ((i mod 2) x 320, (i div 2) x 240), 320 x 240.
constexpr Rect RollCell(int index) {
  const int32_t x = (index % 2) * kRollCellWidth;
  const int32_t y = (index / 2) * kRollCellHeight;
  return Rect{x, y, x + kRollCellWidth, y + kRollCellHeight};
}
