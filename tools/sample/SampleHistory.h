#pragma once
// The backlog screen's pictures (its scroll bar and the heroines' face icons) and the
// content rows that name the heroines.
#include <string>
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

// The screen takes its pictures from the first program's system folder in both programs:
// each FileName here is the path below the game folder.
std::vector<SamplePicture> DrawBacklogPictures(Program program, Font& font);

// The [backlog] rows of the content file (UTF-8).
std::string SampleBacklogHeroines();
