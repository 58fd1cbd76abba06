#pragma once
// Shift-JIS as the engine reads it: any byte of 0x80 or more begins a two-byte
// character, the single-byte katakana included.
#include <cstddef>
#include <string_view>

inline bool IsLeadByte(const char* p) { return static_cast<unsigned char>(*p) >= 0x80; }

// The length of the longest head of s, at most max bytes, that splits no character.
inline size_t SjisHeadLength(std::string_view s, size_t max) {
  size_t end = 0;
  while (end < s.size()) {
    const size_t step = IsLeadByte(s.data() + end) ? 2 : 1;
    if (end + step > max) break;
    end += step;
  }
  return end < s.size() ? end : s.size();
}
