#pragma once
// One frame of an opening notice's fade in or out: the skip key and the effect skip cut it
// short, and so does a click where the notice takes clicks (the click is then used up
// when the fade ends, so it does not also end the next step).
#include <cstdint>

class ImageHandle;

// True when the fade is over.
bool NoticeFade(uint32_t start, uint32_t& elapsed, int effect, uint32_t duration, ImageHandle* newPicture,
                ImageHandle* oldPicture, bool clicks);
