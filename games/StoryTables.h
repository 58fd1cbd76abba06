#pragma once
// Tables of each game's story that come with the game rather than with the engine.
#include "engine/core/Program.h"
#include "scenario/ScenarioValues.h"

// The voice-file prefixes of the game's six main speakers.
std::array<std::string, kSpeakerPrefixCount> SpeakerPrefixTable(Program program);

// The start-from menu's places, labelled with the place and "から" (from); both games
// have the same.
std::array<StartMenuEntry, kStartMenuEntries> StartMenuTable(Program program);
