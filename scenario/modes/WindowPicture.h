#pragma once
// The message-window picture as the stage modes draw it: resting at (0, 460), drawn by its
// own opacity. A picture that did not load has size 0 and draws nothing.
#include <cstdint>

class ImageHandle;

inline constexpr int32_t kWindowTop = 460;

int32_t WindowPictureWidth();
int32_t WindowPictureHeight();
// The whole window picture onto dst at (x, y) with the alpha blit.
void DrawWindowPicture(ImageHandle* dst, int32_t x, int32_t y);
