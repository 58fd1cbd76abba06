/*
 * Advances the story by one command: locate the record, find its handler, decode, run, then store
 * the next offset and mode. Every refusal on that path leaves through ReportNotFound, which ends
 * the story instead of storing a result.
 */
#include "scenario/script/ScriptInterpreter.h"

#include <cstdio>
#include <span>

#include "engine/core/App.h"
#include "engine/core/MainWindow.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/script/HandOver.h"
#include "scenario/script/ScriptCommands.h"

void ReportNotFound(Scenario& story, uint8_t scrNo, uint32_t offset) {
  char text[64];
  std::snprintf(text, sizeof text, "Not Found ScrNo\n[%8d][%#08x]", static_cast<int>(scrNo), offset);
  MessageBox(story.OwnerWindow, text, "Erorr");
  // Staying on the command would show the box every frame with no way on.
  EndStory(story);
}

void RunScriptCommand(Scenario& story, const CommandTable& table) {
  const char* pc = story.ProgramCounter;
  const bool inside = pc && story.ScriptBase && pc >= story.ScriptBase && pc <= story.ScriptEnd();
  const uint32_t offset = inside ? static_cast<uint32_t>(pc - story.ScriptBase) : 0;
  // Past the last record lies the zero byte behind the script: that is the number shown.
  const uint8_t scrNo = inside ? static_cast<uint8_t>(*pc) : 0;

  const CommandHandler handler = table.Find(scrNo);
  // The span leaves out the zero byte behind the script, so a counter standing there reads number
  // 0 but the reader finds no header and refuses it.
  const std::span<const char> script(story.ScriptBase, story.ScriptBase ? static_cast<size_t>(story.ScriptSize) : 0);
  const auto command = handler ? ReadScriptCommand(script, offset, ShapeOf(scrNo)) : std::nullopt;
  if (!command) return ReportNotFound(story, scrNo, offset);

  const CommandResult result = handler(story, *command);
  // The handler has already run here, so a refusal does not undo its changes. A result that ends
  // the story skips the mode check.
  if (result.Refused || (!result.Ends && !HandOverAccepted(story, result.Mode)))
    return ReportNotFound(story, scrNo, offset);
  // Next counts from ScriptBase as it stands after the handler, not from the pc read above.
  story.ProgramCounter = story.ScriptBase + result.Next;
  TheApp->AppMode = result.Mode;
}

void Scenario::Step() { RunScriptCommand(*this, *TheScenarioValues().Commands); }
