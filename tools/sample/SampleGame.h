#pragma once
// Writes a complete sample data folder for one program: the interface pictures, the
// title music and the clicks, and a first script, the scripts packed into an archive.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/ScenarioValues.h"

// False with a reason when a file could not be made or written.
bool MakeSampleGame(Program program, const std::filesystem::path& folder, std::string* error);

// The first script of the sample story, as stored.
std::vector<uint8_t> SampleStartScript();
