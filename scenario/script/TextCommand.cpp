#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/App.h"
#include "scenario/Scenario.h"
#include "scenario/history/BacklogEntries.h"
#include "scenario/script/ScriptCommands.h"
#include "scenario/text/TextRules.h"

namespace {

// The double-byte characters of text into a name field, ending with a zero.
void CopyDoubleBytes(std::string_view text, char (&out)[kNameBytes]) {
  const std::string pairs = DoubleBytesOf(text, sizeof out - 1);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, pairs.data(), pairs.size());
}

}  // namespace

CommandResult CmdText(Scenario& s, const ScriptCommand& c) {
  s.ResumePoint = s.ScriptBase + c.Offset;
  // The message is a C string: a zero byte inside the command's string ends it.
  const std::string_view message = c.String.substr(0, std::min(c.String.size(), c.String.find('\0')));
  s.MessageText = std::string(message);
  CopyDoubleBytes(c.String, s.MessageDbcsRaw);
  CopyDoubleBytes(message, s.MessageDbcs);

  // The window raises the count; here the entry is only written, room made first.
  App& app = *TheApp;
  const int32_t e = MakeRoomInBacklog(app);
  SetBacklogEntry(app, e, *s.MessageText, s.SpeakerName.value_or(""),
                  std::string_view(s.PendingVoice, strnlen(s.PendingVoice, sizeof s.PendingVoice)));
  std::memset(s.PendingVoice, 0, sizeof s.PendingVoice);
  return HandOver(c, ModeMessage);
}
