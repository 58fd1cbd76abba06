/*
 * Decides whether a save record can be resumed and returns what the resume needs, or nothing at
 * the first check that fails. The plain fields and the ends of the strings are checked first, then
 * the script is read, and last the command at the resume offset is parsed. The order matters, as
 * each stage uses values the one before has checked.
 */
#include "scenario/save/CheckSaveRecord.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/core/AppMode.h"
#include "engine/files/PathHelpers.h"
#include "scenario/ScenarioValues.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/script/CommandTable.h"
#include "scenario/script/ScriptCommand.h"

namespace {

// Later code reads these fields as C strings, so each needs its end mark inside its own array.
bool NamesTerminated(const SaveRecord& r) {
  for (const auto& name : r.FrameNames)
    if (!NameTerminated(name)) return false;
  if (!NameTerminated(r.LoopSeName) || !NameTerminated(r.BgmName) || !NameTerminated(r.ScriptName) ||
      !NameTerminated(r.SpeakerName) || !NameTerminated(r.MessageDbcsRaw) || !NameTerminated(r.MessageDbcs))
    return false;
  // History entries are stored complemented: their zero is 0xFF.
  for (const auto& column : r.Backlog)
    for (const auto& entry : column)
      if (std::find(std::begin(entry), std::end(entry), static_cast<char>(0xFF)) == std::end(entry)) return false;
  return true;
}

// Only a file of the script folder: anything that could name another place is refused.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The name must equal its own last path part; the colon is tested separately, which refuses a
  // name such as c:x.
  return FileNameOf(name) == name && name.find(':') == std::string::npos;
}

}  // namespace

std::optional<CheckedSaveRecord> CheckSaveRecord(const SaveRecord& r) {
  if (r.PreviousMode != ModeMessage && r.PreviousMode != ModeChoice) return std::nullopt;
  if (r.BacklogCount < 0 || r.BacklogCount > kBacklogEntries) return std::nullopt;
  if (!NamesTerminated(r)) return std::nullopt;

  CheckedSaveRecord checked;
  checked.ScriptName = std::string(r.ScriptName);
  if (!PlainFileName(checked.ScriptName)) return std::nullopt;
  checked.Script = ReadScriptImage(checked.ScriptName);
  if (!checked.Script.Buffer || checked.Script.Size <= 0) return std::nullopt;

  const std::span<const char> script(checked.Script.Buffer.get(), static_cast<size_t>(checked.Script.Size));
  // The offset comes from the record, so it is checked against the script's size before it is used
  // as an index; an offset equal to the size is refused too.
  if (r.ResumeOffset >= script.size()) return std::nullopt;
  const uint8_t scrNo = static_cast<uint8_t>(script[r.ResumeOffset]);
  const bool fromMessage = r.PreviousMode == ModeMessage;
  // A text command can be resumed from either mode, the start of a choice only when the saved mode
  // was the choice mode.
  if (scrNo != kTextScrNo && (fromMessage || scrNo != kBeginChoicesScrNo)) return std::nullopt;
  if (!TheScenarioValues().Commands || !TheScenarioValues().Commands->Find(scrNo)) return std::nullopt;
  const auto command = ReadScriptCommand(script, r.ResumeOffset, ShapeOf(scrNo));
  if (!command) return std::nullopt;
  checked.ResumeScrNo = scrNo;
  if (scrNo == kTextScrNo) {
    const std::string_view text = command->String;
    // The text ends at its first zero byte; when there is none, find returns npos and the minimum
    // keeps the whole string.
    checked.ResumeText = std::string(text.substr(0, std::min(text.size(), text.find('\0'))));
  }
  return checked;
}
