#pragma once
// The choice bars' picture, under the name the story object loads: a bar for each look of
// an option, each program with its own bar size.
#include <cstdint>
#include <vector>

#include "tools/sample/SampleLook.h"

std::vector<SamplePicture> DrawChoicePictures(Program program);

inline constexpr const char* kSampleChoiceScript = "choice.s";

// The sample's choice, as stored: three ways to spend the morning, each branch with its
// own text and its number in variable 1, meeting again; a line that the route points
// chose; then the backlog, and the end of the story.
std::vector<uint8_t> SampleChoiceScript(Program program);

// The content rows of the choice: the route points each option adds.
const char* SampleChoicePoints();
