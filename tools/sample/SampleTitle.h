#pragma once
// The title's four pictures: the two backgrounds it fades through, the title picture, and
// the strip of the five items' cells (normal, hover and pressed columns, and the quit
// item's farewell cell) where the program's title layout looks for them.
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

std::vector<SamplePicture> DrawTitlePictures(Program program, Font& font);
