#pragma once
// The handlers of the stage picture commands, by ScrNo. The stage is composed in the
// story frames: Frame 1 is the picture being composed, BackUp its clean background,
// other frames hold characters and work pictures. A frame number outside the slots a
// command may touch makes the command do nothing.
#include "scenario/script/CommandTable.h"

CommandResult CmdLoadImage(Scenario& s, const ScriptCommand& c);      // 15
CommandResult CmdClearChars(Scenario& s, const ScriptCommand& c);     // 17
CommandResult CmdLoadCharImage(Scenario& s, const ScriptCommand& c);  // 18
CommandResult SetScrCharSet(Scenario& s, const ScriptCommand& c);     // 19
CommandResult CmdFillFrame(Scenario& s, const ScriptCommand& c);      // 22
CommandResult CmdTint(Scenario& s, const ScriptCommand& c);           // 23
CommandResult CmdCopyRect(Scenario& s, const ScriptCommand& c);       // 25
CommandResult CmdCreateFrame(Scenario& s, const ScriptCommand& c);    // 26
CommandResult CmdGradient(Scenario& s, const ScriptCommand& c);       // 45
