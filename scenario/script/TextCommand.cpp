#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/App.h"
#include "scenario/Scenario.h"
#include "scenario/script/ScriptCommands.h"
#include "scenario/text/TextRules.h"

namespace {

constexpr int32_t kBacklogKept = 250;

// The double-byte characters of text into a name field, ending with a zero.
void CopyDoubleBytes(std::string_view text, char (&out)[kNameBytes]) {
  const std::string pairs = DoubleBytesOf(text, sizeof out - 1);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, pairs.data(), pairs.size());
}

std::string_view Held(const char (&entry)[kBacklogTextLength]) {
  return std::string_view(entry, strnlen(entry, sizeof entry));
}

void SetEntry(char (&entry)[kBacklogTextLength], std::string_view text) {
  std::memset(entry, 0, sizeof entry);
  std::memcpy(entry, text.data(), std::min(text.size(), sizeof entry - 1));
}

}  // namespace

CommandResult CmdText(Scenario& s, const ScriptCommand& c) {
  s.ResumePoint = s.ScriptBase + c.Offset;
  // The message is a C string: a zero byte inside the command's string ends it.
  const std::string_view message = c.String.substr(0, std::min(c.String.size(), c.String.find('\0')));
  s.MessageText = std::string(message);
  CopyDoubleBytes(c.String, s.MessageDbcsRaw);
  CopyDoubleBytes(message, s.MessageDbcs);

  App& app = *TheApp;
  // The window raises the count; here it is kept below 250 before the entry is written,
  // and never outside the arrays whatever a loaded game left in it.
  app.BacklogCount = std::clamp(app.BacklogCount, 0, kBacklogKept);
  if (app.BacklogCount >= kBacklogKept) {
    for (int column = 0; column < 3; ++column)
      for (int e = 1; e < kBacklogKept; ++e) SetEntry(app.Backlog[column][e - 1], Held(app.Backlog[column][e]));
    --app.BacklogCount;
  }
  const int e = app.BacklogCount;
  SetEntry(app.Backlog[BacklogText][e], *s.MessageText);
  SetEntry(app.Backlog[BacklogSpeaker][e], s.SpeakerName.value_or(""));
  SetEntry(app.Backlog[BacklogVoice][e], Held(s.PendingVoice));
  std::memset(s.PendingVoice, 0, sizeof s.PendingVoice);
  return HandOver(c, ModeMessage);
}
