#pragma once
// The sample game's content file: the tables each program reads at start (see the README),
// as far as the sample's screens use them so far.
#include <string>

#include "engine/core/Program.h"

// The file's text (UTF-8) and the name it has in the game folder.
std::string SampleContentText(Program program);
std::string SampleContentFileName(Program program);
