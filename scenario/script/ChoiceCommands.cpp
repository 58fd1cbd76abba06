/*
 * Builds a choice list in the scenario: one command empties it, one appends options and one hands
 * over to the choice mode. The three arrays share an index, and ChoiceCount tells how many entries
 * are filled.
 */
#include <algorithm>
#include <string>

#include "scenario/Scenario.h"
#include "scenario/script/ScriptCommands.h"

CommandResult CmdBeginChoices(Scenario& s, const ScriptCommand& c) {
  // The offset of this command itself, not of the next, so that a resumed game builds the list
  // again from its start.
  s.ResumePoint = s.ScriptBase + c.Offset;
  for (int i = 0; i < kChoiceMax; ++i) {
    s.ChoiceTexts[i].reset();
    s.ChoiceTargets[i] = 0;
    s.ChoiceLengths[i] = 0;
  }
  s.ChoiceCount = 0;
  return Continue(c);
}

CommandResult CmdAddChoice(Scenario& s, const ScriptCommand& c) {
  // Tested before the full-list check, so a target outside the script refuses even an option that
  // would be dropped.
  if (s.ScriptSize <= 0 || c.D1() >= static_cast<uint32_t>(s.ScriptSize)) return Refuse();
  // The list holds three options; a fourth is dropped.
  const int i = s.ChoiceCount;
  if (i >= kChoiceMax) return Continue(c);
  s.ChoiceTargets[i] = c.D1();
  s.ChoiceTexts[i] = std::string(c.String.substr(0, std::min(c.String.size(), c.String.find('\0'))));
  s.ChoiceLengths[i] = static_cast<uint8_t>(c.String.size());
  s.ChoiceCount = static_cast<uint8_t>(i + 1);
  return Continue(c);
}

CommandResult CmdSelect(Scenario& s, const ScriptCommand& c) {
  s.ChoiceId = c.B2;
  return HandOver(c, ModeChoice);
}
