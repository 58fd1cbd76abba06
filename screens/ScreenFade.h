#pragma once
// The fade step every screen shares: one frame of a timed effect from the old picture to
// the new one over the whole back buffer.
#include <cstdint>

class ImageHandle;

// elapsed := now - start, level := elapsed x 255 / duration. Below 255 and not skipped it
// draws the effect at that level and answers false. Otherwise it copies the new picture
// over the whole back buffer and answers true: the fade is over.
bool ScreenFade(uint32_t start, uint32_t& elapsed, int effect, uint32_t duration,
                ImageHandle* newPicture, ImageHandle* oldPicture, bool skip);

// The level of a fade after `elapsed` of `duration` ms, 0 to 255.
uint16_t FadeLevel(uint32_t elapsed, uint32_t duration);
