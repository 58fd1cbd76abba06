#pragma once
// The command records of a script: a four-byte header (ScrNo, size, two byte operands),
// up to five operand words, and for some commands an inline Shift-JIS string after the
// fixed part, its length n held in a field that depends on the command. The next record
// starts size + n bytes on. A script is these records back to back, nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The fixed part as stored, at its largest: the size byte tells how much of it is there.
struct ScriptCommandRecord {
  uint8_t ScrNo;
  uint8_t Size;
  uint8_t B2;
  uint8_t B3;
  uint32_t D1, D2, D3, D4, D5;
};
static_assert(sizeof(ScriptCommandRecord) == 24);
static_assert(offsetof(ScriptCommandRecord, Size) == 1);
static_assert(offsetof(ScriptCommandRecord, B2) == 2);
static_assert(offsetof(ScriptCommandRecord, B3) == 3);
static_assert(offsetof(ScriptCommandRecord, D1) == 4);
static_assert(offsetof(ScriptCommandRecord, D2) == 8);
static_assert(offsetof(ScriptCommandRecord, D3) == 12);
static_assert(offsetof(ScriptCommandRecord, D4) == 16);
static_assert(offsetof(ScriptCommandRecord, D5) == 20);

inline constexpr uint32_t kCommandHeaderBytes = 4;
inline constexpr int kCommandWordsMax = 5;
// ScrNo 0 to 58: the first program's numbers; the second program's stop at 56.
inline constexpr int kCommandNumbers = 59;

// Where a command keeps the length of its string.
enum class StringLength : uint8_t {
  None,
  B3,     // header byte 3
  B2,     // header byte 2
  D1Top,  // the top byte of d1, record byte 7
  D2Low,  // the low byte of d2, record byte 8
};

// What a command's record holds: whether the number is a command at all, the operand
// words its handler reads, and where its string's length lies.
struct CommandShape {
  bool Exists = false;
  uint8_t Words = 0;
  StringLength Length = StringLength::None;
};

// The shape of ScrNo in either program (Exists is false for 16, 31, 32 and past 58).
CommandShape ShapeOf(uint8_t scrNo);

struct ScriptCommand {
  uint32_t Offset = 0;  // of the record from the script's start
  uint8_t ScrNo = 0;
  uint8_t Size = 0;
  uint8_t B2 = 0;
  uint8_t B3 = 0;
  uint32_t D[kCommandWordsMax] = {};  // words past the record's size read 0
  std::string_view String;            // the inline string, inside the script
  uint32_t Next = 0;                  // offset of the next record: Offset + Size + n

  uint32_t D1() const { return D[0]; }
  uint32_t D2() const { return D[1]; }
  uint32_t D3() const { return D[2]; }
  int8_t SignedB2() const { return static_cast<int8_t>(B2); }
  int8_t SignedB3() const { return static_cast<int8_t>(B3); }
};

// The record at `offset` of the decoded script, read as `shape` says; nothing when the
// record is refused: its header, a fixed part shorter than the header and the words the
// handler reads, or its string reaching past the script's end.
std::optional<ScriptCommand> ReadScriptCommand(std::span<const char> script, uint32_t offset,
                                               const CommandShape& shape);
