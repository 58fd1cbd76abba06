/*
 * Keeps one current set of per-program values that readers reach by reference. ScenarioValuesOf
 * builds a separate set, and SetScenarioValues copies it over the current one, so references
 * handed out earlier then show the new values.
 */
#include "scenario/ScenarioValues.h"

#include "scenario/script/CommandTable.h"

namespace {
ScenarioValues& Current() {
  // Built at the first call, so no set-up has to run before the first read.
  static ScenarioValues values = ScenarioValuesOf(Program::First);
  return values;
}
}  // namespace

const ScenarioValues& TheScenarioValues() { return Current(); }
void SetScenarioValues(const ScenarioValues& values) { Current() = values; }

ScenarioValues ScenarioValuesOf(Program program) {
  ScenarioValues v;
  v.Id = program;
  if (program == Program::Second) {
    v.SystemFolder = "system2\\";
    v.GameTitle = "Orvandel";
    v.CautionHoldReleasesCtrl = false;
    v.Commands = &SecondProgramCommands();
    v.ReplayWindowButtons = false;
    v.ReplayScreenRunsScenes = false;
    v.BgmRoomRecordsBgmName = false;
    v.PlacementDrawsDayPlate = true;
    v.PanEndsOnClick = false;
    // Eleven rows of seven names, eight flags a row.
    v.CgSeenGroupStride = 88;
    // Group 1, row 2, variant 3 is flag 88 + 16 + 3 = 107.
    v.CgSeenRowStride = 8;
  } else {
    v.SystemFolder = "system\\";
    v.GameTitle = "Vellmora";
    v.CautionHoldReleasesCtrl = true;
    v.Commands = &FirstProgramCommands();
    v.ReplayWindowButtons = true;
    v.ReplayScreenRunsScenes = true;
    v.BgmRoomRecordsBgmName = true;
    v.PlacementDrawsDayPlate = false;
    v.PanEndsOnClick = true;
    // Six groups of 25 rows of five names.
    v.CgSeenGroupStride = 125;
    // Group 1, row 2, variant 3 is flag 125 + 10 + 3 = 138.
    v.CgSeenRowStride = 5;
  }
  return v;
}

std::string SystemPicturePath(const char* name) { return Current().SystemFolder + name; }
