/*
 * Decodes one script record from raw bytes, checking bounds before each read. A constant table
 * indexed by command number gives the record's shape, which the caller fetches with ShapeOf and
 * hands to ReadScriptCommand. The reader checks the header, then the fixed part, then the string,
 * and each check keeps the next one's subtraction from wrapping. It keeps no state between calls.
 */
#include "scenario/script/ScriptCommand.h"

#include "engine/files/LittleEndian.h"

namespace {

using L = StringLength;

// The word count is a minimum: a record may be longer than its shape asks, but not shorter.
constexpr CommandShape Cmd(uint8_t words, L length = L::None) { return {true, words, length}; }
constexpr CommandShape kNone{};

// By ScrNo: text, flow, variables, stage pictures, choices, flags, sound, day, route
// tests, sprites, waits and the replay commands.
constexpr CommandShape kShapes[kCommandNumbers] = {
    Cmd(0, L::B3), Cmd(0),        Cmd(0, L::B3), Cmd(0),        Cmd(1),        Cmd(1),         // 0-5
    Cmd(3),        Cmd(3),        Cmd(3),        Cmd(3),        Cmd(3),        Cmd(3),         // 6-11
    Cmd(1),        Cmd(1),        Cmd(1),        Cmd(0, L::B3), kNone,         Cmd(0),         // 12-17
    Cmd(0, L::B3), Cmd(1),        Cmd(1),        Cmd(1),        Cmd(1),        Cmd(1),         // 18-23
    Cmd(4),        Cmd(4),        Cmd(1),        Cmd(0),        Cmd(0),        Cmd(1, L::B2),  // 24-29
    Cmd(0),        kNone,         kNone,         Cmd(0),        Cmd(1, L::D1Top), Cmd(0),      // 30-35
    Cmd(1),        Cmd(2, L::D2Low), Cmd(0),     Cmd(1, L::D1Top), Cmd(1, L::D1Top), Cmd(0),   // 36-41
    Cmd(0),        Cmd(0),        Cmd(0),        Cmd(0),        Cmd(2),        Cmd(1),         // 42-47
    Cmd(1),        Cmd(0),        Cmd(1),        Cmd(0, L::B3), Cmd(5),        Cmd(5),         // 48-53
    Cmd(1),        Cmd(0),        Cmd(0),        Cmd(1),        Cmd(0),                        // 54-58
};

}  // namespace

CommandShape ShapeOf(uint8_t scrNo) { return scrNo < kCommandNumbers ? kShapes[scrNo] : kNone; }

// Exists is not consulted here; RunScriptCommand turns unknown numbers away by finding no handler.
std::optional<ScriptCommand> ReadScriptCommand(std::span<const char> script, uint32_t offset,
                                               const CommandShape& shape) {
  if (offset > script.size() || script.size() - offset < kCommandHeaderBytes) return std::nullopt;
  const size_t left = script.size() - offset;
  const auto* p = reinterpret_cast<const uint8_t*>(script.data() + offset);
  ScriptCommand c;
  c.Offset = offset;
  c.ScrNo = p[0];
  c.Size = p[1];
  c.B2 = p[2];
  c.B3 = p[3];
  // With three operand words Size must be at least 4 + 4 * 3 = 16.
  if (c.Size < kCommandHeaderBytes + 4u * shape.Words || c.Size > left) return std::nullopt;
  // Size 18 gives (18 - 4) / 4 = 3 words and ignores the two odd bytes.
  const int words = (c.Size - kCommandHeaderBytes) / 4;
  for (int w = 0; w < words && w < kCommandWordsMax; ++w) c.D[w] = LoadLittleEndian32(p + 4 + 4 * w);

  uint32_t n = 0;
  switch (shape.Length) {
    case StringLength::None: break;
    case StringLength::B3: n = c.B3; break;
    case StringLength::B2: n = c.B2; break;
    // A first word of 0x0C000001 means a string of 12 bytes.
    case StringLength::D1Top: n = c.D[0] >> 24; break;
    case StringLength::D2Low: n = c.D[1] & 0xFF; break;
  }
  if (n > left - c.Size) return std::nullopt;
  c.String = std::string_view(script.data() + offset + c.Size, n);
  // A record at 100 with Size 8 and a 12-byte string puts the next at 120.
  c.Next = offset + c.Size + n;
  return c;
}
