#pragma once
// The sample story: its scripts, as stored in the script folder's archive.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Program.h"

struct SampleScript {
  std::string Name;  // as the story loads it
  std::vector<uint8_t> Stored;
};

inline constexpr const char* kSampleSecondScript = "harbor.s";

// The first script of the sample story, as stored: the opening movie, messages with
// speakers, a face changed, ruby, a special glyph, a voice started mid-line, a taller word
// and a wrapped line, a click wait, a bell rung three times by a counter and two jumps, a
// wait, then a chain to the second script.
std::vector<uint8_t> SampleStartScript(Program program);
// Every script of the sample story, written with the program's own command table.
std::vector<SampleScript> SampleScripts(Program program);
