#include "platform/Text.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// With exact set, the first sequence that does not convert ends the conversion and
// clears exact; otherwise it shows as '?'.
std::string Convert(std::string_view in, const char* to, const char* from, bool* exact = nullptr) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (exact) *exact = false;
    return std::string(in);
  }
  out.reserve(in.size() * 3 / 2 + 4);
  const char* src = in.data();
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, const_cast<char**>(&src), &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      if (exact) {
        *exact = false;
        break;
      }
      // An invalid or cut-off sequence: show one '?' and step over one byte.
      out.push_back('?');
      ++src;
      --srcLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) { return Convert(sjis, "UTF-8", "CP932"); }
std::string Utf8ToSjis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

std::optional<std::string> Utf8ToSjisExact(std::string_view utf8) {
  bool exact = true;
  std::string out = Convert(utf8, "CP932", "UTF-8", &exact);
  if (!exact) return std::nullopt;
  return out;
}

}  // namespace platform
