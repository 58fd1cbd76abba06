#pragma once
// The interpreter's step: exactly one command per frame in ModeScript. The command at the
// program counter is read through the record reader and run by its program's handler; a
// number without a handler, a record that does not fit the script, a jump outside it or a
// hand-over to a mode that cannot run is reported once in a box, and the story then ends
// as the end command ends it.
#include <cstdint>

#include "scenario/script/CommandTable.h"

class Scenario;

void RunScriptCommand(Scenario& story, const CommandTable& table);

// "Not Found ScrNo" with the number and the command's offset in the script.
void ReportNotFound(Scenario& story, uint8_t scrNo, uint32_t offset);
