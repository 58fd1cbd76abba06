#include "scenario/ScenarioValues.h"

#include "scenario/script/CommandTable.h"

namespace {
ScenarioValues& Current() {
  static ScenarioValues values = ScenarioValuesOf(Program::First);
  return values;
}
}  // namespace

const ScenarioValues& TheScenarioValues() { return Current(); }
void SetScenarioValues(const ScenarioValues& values) { Current() = values; }

ScenarioValues ScenarioValuesOf(Program program) {
  if (program == Program::Second)
    return ScenarioValues{Program::Second, "system2\\", "Orvandel", false, &SecondProgramCommands(), false, true};
  return ScenarioValues{Program::First, "system\\", "Vellmora", true, &FirstProgramCommands(), true, false};
}

std::string SystemPicturePath(const char* name) { return Current().SystemFolder + name; }
