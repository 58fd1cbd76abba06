#pragma once
// The interpreter's dispatch: one table per program from ScrNo to handler. A handler gets
// its record, read and bounded by the record reader, does its work and returns where the
// script goes on and the mode that runs next; a number without a handler is reported as
// not found. The table itself says which commands are built.
#include <cstdint>

#include "engine/core/AppMode.h"
#include "scenario/script/ScriptCommand.h"

class Scenario;

struct CommandResult {
  uint32_t Next = 0;             // offset of the next command in the (possibly new) script
  uint8_t Mode = ModeScript;     // the AppMode to store
  bool Refused = false;          // the record cannot run: reported like an unknown command
  bool Ends = false;             // the story's end, which no missing screen can refuse
};

using CommandHandler = CommandResult (*)(Scenario&, const ScriptCommand&);

struct CommandTable {
  int Count = 0;  // ScrNo 0 to Count - 1 belong to the program
  CommandHandler Handlers[kCommandNumbers] = {};

  CommandHandler Find(uint8_t scrNo) const { return scrNo < Count ? Handlers[scrNo] : nullptr; }
};

const CommandTable& FirstProgramCommands();
const CommandTable& SecondProgramCommands();

// What handlers return.
inline CommandResult Continue(const ScriptCommand& c) { return {c.Next, ModeScript}; }
inline CommandResult HandOver(const ScriptCommand& c, uint8_t mode) { return {c.Next, mode}; }
inline CommandResult Refuse() { return {0, ModeScript, true}; }
// A jump to an offset of the script; a target outside it refuses the record.
CommandResult JumpTo(const Scenario& story, uint32_t target);
CommandResult JumpIf(bool taken, const Scenario& story, const ScriptCommand& c, uint32_t target);
