#pragma once
// The choice bars' picture, under the name the story object loads: a bar for each look of
// an option, each program with its own bar size.
#include <vector>

#include "tools/sample/SampleLook.h"

std::vector<SamplePicture> DrawChoicePictures(Program program);
