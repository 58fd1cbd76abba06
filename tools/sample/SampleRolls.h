#pragma once
// The sample game's closing rolls and the script that enters them after the story's last
// line. The first program ends through one of its three staff rolls, chosen by the way
// the player took: the roll's three strips of credits, the background behind them and the
// ending music. The second ends through its staff picture roll and its end roll: 29 staff
// pictures, the credit strip and the sheet of sixteen pictures (which its epilogue shows
// too) and their music, and then through its epilogue. After each roll the route counts
// as finished, so that the next time the right button or Ctrl skips it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Program.h"
#include "tools/sample/SampleLook.h"

class Font;

inline constexpr const char* kSampleEndingScript = "ending.s";

// The rolls' pictures, in the system folder.
std::vector<SamplePicture> DrawRollPictures(Program program, Font& font);
// The rolls' music: file names in the music folder, and the files.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeRollMusic(Program program);
// The ending script, as stored.
std::vector<uint8_t> SampleEndingScript(Program program);
