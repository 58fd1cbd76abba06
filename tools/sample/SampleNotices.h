#pragma once
// The pictures of the three opening notices (caution, warning, logo), under the names the
// notice screens load.
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

std::vector<SamplePicture> DrawNoticePictures(Program program, Font& font);
