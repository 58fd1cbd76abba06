#pragma once
// The credit strip of the second program's endings, "eds01.bmp" in the system folder: 320
// pixels wide, drawn by its own opacity, scrolled in 3080 steps through the column from
// x 460. The end roll and the epilogue share how it enters and how far it rises; they
// differ in how its end leaves.
#include <cstdint>

#include "engine/image/Geometry.h"

inline constexpr const char* kCreditStripPicture = "eds01.bmp";
inline constexpr int32_t kCreditStripX = 460;
inline constexpr int32_t kCreditStripWidth = 320;
inline constexpr int32_t kCreditStripRows = 2480;     // rows 0 to 2479 are shown
inline constexpr uint32_t kCreditStripSteps = 3080;  // positions of the whole scroll

// The rows of the strip at position p (0 to 3079) and the screen row they are drawn
// from: below 600 it enters from the bottom, then it fills the column, and from 2481
// on its end rises.
struct CreditStripPart {
  Rect Rows;
  int32_t Y;
};
constexpr CreditStripPart CreditStripAt(int32_t p) {
  constexpr int32_t kColumn = 600;
  if (p < kColumn) return {Rect{0, 0, kCreditStripWidth, p}, kColumn - p};
  const int32_t bottom = p <= kCreditStripRows ? p : kCreditStripRows;
  return {Rect{0, p - kColumn, kCreditStripWidth, bottom}, 0};
}
