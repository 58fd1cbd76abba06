#pragma once
// The message window's pictures: the window, the speaker's plate, the click-wait icon, the
// cells of the eight window buttons (laid out by the story's own button table) and the
// special glyphs, under the names the story object loads.
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

std::vector<SamplePicture> DrawMessageWindowPictures(Program program, Font& font);

// The voice a message starts by its voice code, in the middle of a line.
inline constexpr const char* kCodeVoice = "mio0002.ogg";
