#pragma once
// The values of the story and the screens that differ between the two programs: the
// place for every per-program table of this layer (folders, titles, layouts, command
// tables), so that a handler looks its difference up instead of testing the program.
// Texts are UTF-8 here and converted to Shift-JIS where the engine uses them.
#include <array>
#include <string>

#include "engine/core/Program.h"

struct CommandTable;

// The main speakers, each with a volume of its own; VoiceVolumes has one more for the rest.
inline constexpr int kSpeakerPrefixCount = 6;

// The places the start-from menu offers: the prologue, the first day, the three routes
// and the main story, each a label (UTF-8) and the script it starts.
inline constexpr int kStartMenuEntries = 6;
struct StartMenuEntry {
  std::string Label;
  std::string Script;
};

struct ScenarioValues {
  Program Id = Program::First;
  std::string SystemFolder;  // folder of the interface pictures, with its backslash
  std::string GameTitle;     // caption of the screens' questions
  // The caution's hold lets go of a held Ctrl when it ends (the first program only).
  bool CautionHoldReleasesCtrl = true;
  // The interpreter's handlers by ScrNo (the second program lacks the replay commands).
  const CommandTable* Commands = nullptr;
  // During a scene replay the window's load and save buttons rest and its menu button
  // asks whether to end the replay (the first program only).
  bool ReplayWindowButtons = true;
  // The scene replay screen keeps scenes locked until the story unlocks them, plays the
  // title music, empties the history and runs the chosen scene's script (the first
  // program only: the second's shows its buttons and starts nothing).
  bool ReplayScreenRunsScenes = true;
  // Leaving the music room records the title music in App's BgmName (the first program only).
  bool BgmRoomRecordsBgmName = true;
  // The placement code draws the day plate over the stage (the second program only).
  bool PlacementDrawsDayPlate = false;
  // The three-byte voice-file prefix of each main speaker (the game's own table).
  std::array<std::string, kSpeakerPrefixCount> SpeakerPrefixes;
  // Where the seen flags of the CG table lie: group g, row r, variant v at
  // g x CgSeenGroupStride + r x CgSeenRowStride + v of CgSeenFlags.
  int CgSeenGroupStride = 0;
  int CgSeenRowStride = 0;
  // The start-from menu's places (the game's own table).
  std::array<StartMenuEntry, kStartMenuEntries> StartMenuEntries;
  // A left click ends a picture pan (the first program only).
  bool PanEndsOnClick = true;
  // The story's closing line, shown by the ending caption: full-width characters only.
  std::string ClosingLine;
};

// The values of the program that runs; the first program's until set.
const ScenarioValues& TheScenarioValues();
void SetScenarioValues(const ScenarioValues& values);

ScenarioValues ScenarioValuesOf(Program program);

// SystemFolder + name, e.g. "system\caution.bmp".
std::string SystemPicturePath(const char* name);
