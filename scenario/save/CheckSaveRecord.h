#pragma once
// A saved game is looked at whole before any of it is applied: a record that a damaged
// or crafted file made is refused, and the game stays as it was.
#include <cstdint>
#include <optional>
#include <string>

#include "scenario/Scenario.h"

struct SaveRecord;

// What the check found out and the restore goes on with.
struct CheckedSaveRecord {
  std::string ScriptName;  // a plain file name of the script folder
  ScriptImage Script;      // that script, read and decoded
  uint8_t ResumeScrNo = 0;
  // The message of the text command at the resume offset (none for a choice list).
  std::optional<std::string> ResumeText;
};

inline constexpr uint8_t kTextScrNo = 0;
inline constexpr uint8_t kBeginChoicesScrNo = 28;

// Refused (nothing): a mode other than the message (3) or a choice (17); a history count
// outside 0 to 256; a name or text without its zero inside its field; a script name
// that is empty or more than a file name (a folder, "..", a drive); a script that does
// not read; a resume offset that is not a text command (from the message) or a text or
// choice-list start (from a choice) inside that script.
std::optional<CheckedSaveRecord> CheckSaveRecord(const SaveRecord& record);
