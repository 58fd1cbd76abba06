/*
 * Picks a program's constant settings for slot files and loading; any id but Second gets the first
 * program's, and the patterns pad slot 7 to 07.
 */
#include "scenario/save/SaveValues.h"

#include "scenario/ScenarioValues.h"

const SaveValues& SaveValuesOf(Program program) {
  static constexpr SaveValues kFirst{"save\\savefile%02d.sav", true};
  static constexpr SaveValues kSecond{"save\\save_file%02d.sav", false};
  return program == Program::Second ? kSecond : kFirst;
}

const SaveValues& TheSaveValues() { return SaveValuesOf(TheScenarioValues().Id); }
