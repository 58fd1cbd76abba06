#pragma once
// The pictures of the load and save screens: each screen's six pages in their normal and
// hover looks, the Yes/No box and its buttons, and (in the first program) the sheet of
// the story's day names.
#include <vector>

#include "engine/core/Program.h"
#include "tools/sample/SampleLook.h"

class Font;

std::vector<SamplePicture> DrawSaveLoadPictures(Program program, Font& font);
