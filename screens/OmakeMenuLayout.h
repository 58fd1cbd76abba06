#pragma once
// Where each program puts the extras menu's buttons and where each leads. The first
// program offers the CG gallery (through the character select), the music room and the
// scene replay, the second the CG gallery and the music room; back to the title is the
// last button.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"

inline constexpr int kOmakeButtonsMax = 4;

struct OmakeMenuLayout {
  int ButtonCount;                       // the items and back
  Rect Buttons[kOmakeButtonsMax];        // items first, back last
  uint8_t Modes[kOmakeButtonsMax];       // the mode each button leads to
  bool RightClickGoesBack;               // the right button returns to the title
};

// In the parts picture item k (1 to n) has its normal look at (0, 72(k - 1)) and its
// hover look 400 pixels to the right; back has its looks at (0, 216) and (52, 216).
inline constexpr int32_t kOmakeItemCellHeight = 72;
inline constexpr int32_t kOmakeItemHoverX = 400;
inline constexpr int32_t kOmakeBackCellY = 216;
inline constexpr int32_t kOmakeBackHoverX = 52;

const OmakeMenuLayout& OmakeMenuLayoutOf(Program program);
