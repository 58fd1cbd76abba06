#pragma once
// Names from scripts end up in fixed fields of the story's state, which the save record
// keeps as they are: each is cut at its field's size, on a character boundary, and ends
// with a zero.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/font/ShiftJis.h"

// A command's string read as the C string it is: the bytes before its first zero.
inline std::string_view CStringOf(std::string_view s) { return s.substr(0, s.find('\0')); }

template <size_t N>
void SetNameField(char (&field)[N], std::string_view name) {
  std::memset(field, 0, N);
  std::memcpy(field, name.data(), SjisHeadLength(name, N - 1));
}

template <size_t N>
void ClearNameField(char (&field)[N]) {
  std::memset(field, 0, N);
}

template <size_t N>
std::string_view NameFieldOf(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}
