/*
 * Declares handlers that each carry out one decoded command and answer with a CommandResult.
 * RunScriptCommand calls the handler its table gives, then takes the program counter and the mode
 * from that result, so a counter set inside an accepted handler is overwritten. The sound
 * commands, 34 to 41, are declared in SoundCommands.h and follow the same contract.
 */
#pragma once
// The handlers of the text, flow, variable, flag and route commands, by ScrNo.
#include "scenario/script/CommandTable.h"

// Takes the waiting voice name into the backlog entry and then clears it, so a line's voice
// command has to run before its text command.
CommandResult CmdText(Scenario& s, const ScriptCommand& c);             // 0
CommandResult CmdEnd(Scenario& s, const ScriptCommand& c);              // 1
// The script name is the inline string, its length in B3 and so at most 255 bytes.
CommandResult CmdChainScript(Scenario& s, const ScriptCommand& c);      // 2
CommandResult CmdSetMode(Scenario& s, const ScriptCommand& c);          // 3
// The variable's index is split over the header bytes, B2 low and B3 high, which leaves the
// operand word free for the value.
CommandResult CmdSetVar(Scenario& s, const ScriptCommand& c);           // 4
CommandResult CmdAddVar(Scenario& s, const ScriptCommand& c);           // 5
// The six comparisons read one layout: D1 is the variable's index, D2 the signed value to compare
// with, D3 the jump target. If variable 7 holds 3, a record with 7, 5, 200 makes CmdIfLess pass
// true and CmdIfGreater false to JumpIf, each with target 200.
CommandResult CmdIfEqual(Scenario& s, const ScriptCommand& c);          // 6
CommandResult CmdIfNotEqual(Scenario& s, const ScriptCommand& c);       // 7
CommandResult CmdIfGreater(Scenario& s, const ScriptCommand& c);        // 8
CommandResult CmdIfLess(Scenario& s, const ScriptCommand& c);           // 9
CommandResult CmdIfGreaterEqual(Scenario& s, const ScriptCommand& c);   // 10
CommandResult CmdIfLessEqual(Scenario& s, const ScriptCommand& c);      // 11
CommandResult CmdSetMessageId(Scenario& s, const ScriptCommand& c);     // 12
CommandResult CmdGoto(Scenario& s, const ScriptCommand& c);             // 13
CommandResult CmdWait(Scenario& s, const ScriptCommand& c);             // 14
CommandResult CmdSelect(Scenario& s, const ScriptCommand& c);           // 27
CommandResult CmdBeginChoices(Scenario& s, const ScriptCommand& c);     // 28
CommandResult CmdAddChoice(Scenario& s, const ScriptCommand& c);        // 29
CommandResult CmdUnlockScene(Scenario& s, const ScriptCommand& c);      // 30
CommandResult CmdSetRouteFlag(Scenario& s, const ScriptCommand& c);     // 33
CommandResult CmdSetDay(Scenario& s, const ScriptCommand& c);           // 42
CommandResult CmdSetScriptFlag(Scenario& s, const ScriptCommand& c);    // 43
CommandResult CmdShowDay(Scenario& s, const ScriptCommand& c);          // 44
CommandResult CmdIfRoutePoints(Scenario& s, const ScriptCommand& c);    // 46
CommandResult CmdIfRoutesDone(Scenario& s, const ScriptCommand& c);     // 47
CommandResult CmdIfRoutesDoneAndPoints(Scenario& s, const ScriptCommand& c);  // 48
CommandResult CmdSetMark(Scenario& s, const ScriptCommand& c);          // 49
CommandResult CmdIfRouteFlag(Scenario& s, const ScriptCommand& c);      // 50
CommandResult CmdWaitClick(Scenario& s, const ScriptCommand& c);        // 56
CommandResult CmdIfReplay(Scenario& s, const ScriptCommand& c);         // 57, first program
CommandResult CmdEndReplay(Scenario& s, const ScriptCommand& c);        // 58, first program

// The story's end as the end command makes it: the whole screen dirty, then the museum in
// replay mode, else the title.
void EndStory(Scenario& s);
