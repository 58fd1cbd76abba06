#pragma once
#include <string>

// Which of the two programs' layouts the configuration file has.
enum class ConfigFormat { First, Second };

// The values of the engine core that differ between the two programs. Texts are UTF-8
// here and converted to Shift-JIS where the engine uses them.
struct EngineValues {
  std::string WindowTitle;     // window title and caption of the close question
  std::string ConfigFileName;  // below the current directory
  ConfigFormat Config = ConfigFormat::First;
};

// The values of the program that runs; the first program's until set.
const EngineValues& TheEngineValues();
void SetEngineValues(const EngineValues& values);

EngineValues FirstProgramEngineValues();
EngineValues SecondProgramEngineValues();
