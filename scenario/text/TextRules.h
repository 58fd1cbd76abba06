#pragma once
// The Shift-JIS rules every text drawer shares: a byte of 0x80 or more begins a pair,
// a pair is read as one 16-bit value with its first byte high, "＃" opens a speaker line,
// "＄" forces a line break, and 27 characters may not begin a line.
//
// The pointer forms read a NUL-terminated text, as the drawers hold it: a lead byte just
// before the terminator pairs with the zero, which matches nothing. The view forms read
// only inside the view.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/font/ShiftJis.h"

inline constexpr uint16_t kSpeakerMark = 0x8194;    // ＃
inline constexpr uint16_t kLineBreakMark = 0x8190;  // ＄
inline constexpr uint16_t kGaijiMark = 0x81E8;      // ∬, followed by two digits
inline constexpr uint16_t kChoiceMark = 0x81A6;     // ※, how the history records a taken choice
inline constexpr int kLineStartForbiddenCount = 27;
// The budget of one line in bytes: a pair counts 2, a single byte 1.
inline constexpr int kLineByteBudget = 50;

// The pair at p (first byte high), or 0 when p holds a single-byte character or the end.
inline uint16_t PairAt(const char* p) {
  if (!p || !IsLeadByte(p)) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
}
// The same inside text: 0 unless two bytes from i on lie inside it and the first is a lead.
inline uint16_t PairAt(std::string_view text, size_t i) {
  if (i + 1 >= text.size() || !IsLeadByte(text.data() + i)) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]));
}

bool IsFullwidthNumberSign(const char* p);
bool IsLineBreakCode(const char* p);
bool IsLineStartForbidden(const char* p);
bool IsLineStartForbiddenPair(uint16_t pair);

// The double-byte characters of text in order, at most `capacity` bytes: a byte above
// 0x80 and the byte after it, every other byte passed over; a lead byte at the end comes
// alone. What the saved message keeps of a text.
std::string DoubleBytesOf(std::string_view text, size_t capacity);

// A text whose first character is "＃"; the rest of it is the speaker's name.
bool IsSpeakerLine(std::string_view text);
std::string_view SpeakerNameOf(std::string_view speakerLine);

// Bytes of the character at i: 2 for a lead byte with a byte after it inside the text,
// else 1 (a lead byte right before the end counts as one byte), 0 at the end.
inline size_t CharBytesAt(std::string_view text, size_t i) {
  if (i >= text.size()) return 0;
  return IsLeadByte(text.data() + i) && i + 1 < text.size() ? 2 : 1;
}
