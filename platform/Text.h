#pragma once
// Engine strings are Shift-JIS (code page 932); the operating system speaks UTF-8.
// These two conversions are the only place where the two meet.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Bytes that do not convert are replaced by '?', so a damaged name still shows.
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);
// Nothing when the text is not UTF-8 or has a character that Shift-JIS lacks.
std::optional<std::string> Utf8ToSjisExact(std::string_view utf8);

}  // namespace platform
