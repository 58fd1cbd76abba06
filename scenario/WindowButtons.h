#pragma once
// The eight buttons of the message window: where each lies on the screen and where its
// cells lie in the parts picture. Each cell is as large as its button; the rows of the
// sheet hold the normal, hover, pressed (or switched on) and disabled looks.
#include <cstdint>

#include "engine/image/Geometry.h"

inline constexpr int kWindowButtonCount = 8;
inline constexpr int kWindowButtonLooks = 4;

// Hit and drawing rectangles of buttons 1 to 8 (configuration, load, save, menu, log
// review, the disabled one, skip, auto).
inline constexpr Rect kWindowButtonRects[kWindowButtonCount] = {
    {579, 574, 639, 588}, {649, 574, 709, 588}, {711, 574, 771, 588}, {776, 473, 797, 494},
    {776, 495, 797, 517}, {776, 518, 797, 540}, {776, 541, 797, 563}, {776, 564, 797, 585},
};
// The x of each button's cells, and the y of each look's row.
inline constexpr int32_t kWindowButtonCellX[kWindowButtonCount] = {0, 60, 120, 180, 201, 222, 243, 264};
enum WindowButtonLook { kButtonNormal = 0, kButtonHover = 1, kButtonPressed = 2, kButtonDisabled = 3 };
inline constexpr int32_t kWindowButtonRowY[kWindowButtonLooks] = {0, 23, 46, 69};
