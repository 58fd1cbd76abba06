#pragma once
// Which bytes begin a double-byte Shift-JIS character. The engine's paths and the text
// handed to the system draw the line in different places, so each rule has its name.
#include <cstddef>
#include <string_view>

namespace platform {

// The engine's path rule: 0x80-0xA0 and 0xE0-0xFF lead, and the byte after a lead byte
// is never a separator, dot or letter.
inline bool IsPathLeadByte(unsigned char c) { return (c >= 0x80 && c <= 0xA0) || c >= 0xE0; }

// True when the path's last character is '\' or '/'. Read from the front: a name ending
// in a double-byte character whose second byte is 0x5C (as in a folder named after one)
// does not end with a separator.
inline bool EndsWithPathSeparator(std::string_view path) {
  bool separator = false;
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    separator = c == '\\' || c == '/';
    if (IsPathLeadByte(c)) ++i;
  }
  return separator;
}

// Code page 932's own lead bytes, for text shown or drawn outside the engine's text rules.
inline bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace platform
