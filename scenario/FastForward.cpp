/*
 * Answers from the configuration and the held Ctrl key whether a message may be run past.
 */
#include "scenario/FastForward.h"

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"

bool MessagePassable(const Scenario& s) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  return config.SkipMode != 0 || config.ReadFlag(s.MessageId) != 0;
}

// The read flag is looked up only while Ctrl is held.
bool CtrlFastForward(const Scenario& s) { return Need(TheMouse, "TheMouse").Ctrl != 0 && MessagePassable(s); }
