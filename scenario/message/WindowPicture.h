#pragma once
// The message window's picture lies over the stage from y 460 down, the name plate's from
// y 410. What the window redraws in part (a button, the click icon) goes back in two
// steps: the stage without the window, then the window picture's own part.
#include <cstdint>

#include "engine/image/Geometry.h"

class ImageHandle;

inline constexpr int32_t kWindowTop = 460;
inline constexpr int32_t kPlateTop = 410;

// Frame 0 over r, at r's place.
void RestoreStage(ImageHandle* target, const Rect& r);
// The part of the window picture under r, over it.
void DrawWindowBackground(ImageHandle* target, const Rect& r);
