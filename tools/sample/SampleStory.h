#pragma once
// The sample story: its scripts, as stored in the script folder's archive.
#include <cstdint>
#include <string>
#include <vector>

struct SampleScript {
  std::string Name;  // as the story loads it
  std::vector<uint8_t> Stored;
};

// The first script of the sample story, as stored.
std::vector<uint8_t> SampleStartScript();
// Every script of the sample story.
std::vector<SampleScript> SampleScripts();
