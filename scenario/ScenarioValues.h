#pragma once
// The values of the story and the screens that differ between the two programs.
// Texts are UTF-8 here and converted to Shift-JIS where the engine uses them.
#include <string>

enum class Program { First, Second };

struct ScenarioValues {
  Program Game = Program::First;
  std::string SystemFolder;  // folder of the interface pictures, with its backslash
  std::string GameTitle;     // caption of the screens' questions
};

// The values of the program that runs; the first program's until set.
const ScenarioValues& TheScenarioValues();
void SetScenarioValues(const ScenarioValues& values);
inline bool IsSecondProgram() { return TheScenarioValues().Game == Program::Second; }

ScenarioValues FirstProgramScenarioValues();
ScenarioValues SecondProgramScenarioValues();

// SystemFolder + name, e.g. "system\caution.bmp".
std::string SystemPicturePath(const char* name);
