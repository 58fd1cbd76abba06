#pragma once
// The interface pictures of the sample game, drawn by code: the message window and its
// parts, the choice bars, the click icon, the special glyphs and the three notices.
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/ScenarioValues.h"

struct SamplePicture {
  std::string FileName;  // inside the system folder
  std::vector<uint8_t> Bmp;
};

std::vector<SamplePicture> DrawSamplePictures(Program program);
