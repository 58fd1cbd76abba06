/*
 * Steers the script: ends the story, changes scripts, jumps, waits and switches modes. Handlers
 * return the next offset and mode, while EndStory stores the mode in App itself. A ReplayMode
 * other than 0 keeps the script from chaining to another and turns a mode change into going on
 * with the script.
 */
#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "scenario/Scenario.h"
#include "scenario/script/ScriptCommands.h"

namespace {

constexpr platform::Rect kWholeScreen{0, 0, 800, 600};

}  // namespace

void EndStory(Scenario& s) {
  TheApp->DirtyRect = kWholeScreen;
  // Any nonzero value counts as a replay here and leaves as 1, with the museum next; otherwise the
  // title follows.
  if (s.ReplayMode != 0) {
    s.ReplayMode = 1;
    TheApp->AppMode = ModeMuseum;
  } else {
    TheApp->AppMode = ModeTitle;
  }
}

CommandResult CmdEnd(Scenario& s, const ScriptCommand& c) {
  EndStory(s);
  // Reads the mode that EndStory has just stored, so that call has to come first. The last value
  // sets Ends.
  return {c.Next, TheApp->AppMode, false, true};
}

CommandResult CmdChainScript(Scenario& s, const ScriptCommand& c) {
  if (s.ReplayMode != 0) return Continue(c);
  // The name ends at a zero byte inside the string; the loader frees the old script.
  const std::string name(c.String.substr(0, std::min(c.String.size(), c.String.find('\0'))));
  s.LoadScript(name.c_str());
  // c.Next is an offset in the old script; the new one starts at 0.
  return {0, ModeScript};
}

CommandResult CmdSetMode(Scenario& s, const ScriptCommand& c) {
  return HandOver(c, s.ReplayMode != 0 ? static_cast<uint8_t>(ModeScript) : c.B2);
}

CommandResult CmdSetMessageId(Scenario& s, const ScriptCommand& c) {
  s.MessageId = c.D1();
  return Continue(c);
}

CommandResult CmdGoto(Scenario& s, const ScriptCommand& c) { return JumpTo(s, c.D1()); }

CommandResult CmdWait(Scenario& s, const ScriptCommand& c) {
  s.StageTime = c.D1();
  return HandOver(c, ModeWait);
}

CommandResult CmdWaitClick(Scenario&, const ScriptCommand& c) { return HandOver(c, ModeWaitClick); }

// Only the value 1 takes the jump; another nonzero value goes on with the next command.
CommandResult CmdIfReplay(Scenario& s, const ScriptCommand& c) { return JumpIf(s.ReplayMode == 1, s, c, c.D1()); }

CommandResult CmdEndReplay(Scenario& s, const ScriptCommand& c) {
  if (s.ReplayMode != 1) return Continue(c);
  TheApp->DirtyRect = kWholeScreen;
  s.ReplayMode = 1;
  return HandOver(c, ModeSceneReplay);
}
