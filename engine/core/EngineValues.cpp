/*
 * Holds one process-wide set of values in a function-local static, built from the first program's
 * on first use. Setting assigns into that same object, so references handed out earlier see the
 * new values.
 */
#include "engine/core/EngineValues.h"

namespace {
EngineValues& Current() {
  static EngineValues values = FirstProgramEngineValues();
  return values;
}
}  // namespace

const EngineValues& TheEngineValues() { return Current(); }
void SetEngineValues(const EngineValues& values) { Current() = values; }

EngineValues FirstProgramEngineValues() {
  return EngineValues{"Vellmora Zeq", "save\\Config.dat", ConfigFormat::First};
}

EngineValues SecondProgramEngineValues() {
  return EngineValues{"Orvandel", "save\\Config2.dat", ConfigFormat::Second};
}
