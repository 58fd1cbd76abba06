#include "scenario/ScenarioValues.h"

namespace {
ScenarioValues& Current() {
  static ScenarioValues values = FirstProgramScenarioValues();
  return values;
}
}  // namespace

const ScenarioValues& TheScenarioValues() { return Current(); }
void SetScenarioValues(const ScenarioValues& values) { Current() = values; }

ScenarioValues FirstProgramScenarioValues() {
  return ScenarioValues{Program::First, "system\\", "Vellmora"};
}

ScenarioValues SecondProgramScenarioValues() {
  return ScenarioValues{Program::Second, "system2\\", "Orvandel"};
}

std::string SystemPicturePath(const char* name) { return Current().SystemFolder + name; }
