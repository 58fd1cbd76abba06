#pragma once
// The configuration screen's and the in-game menu's pictures: each screen's base with
// its buttons in their normal look, the sheets of their other looks, the sliders' digits
// and knob, and the menu's panel.
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

std::vector<SamplePicture> DrawConfigPictures(Program program, Font& font);
std::vector<SamplePicture> DrawMenuDialogPictures(Program program, Font& font);
