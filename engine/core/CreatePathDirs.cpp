#include "engine/core/CreatePathDirs.h"

#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/ShiftJis.h"

namespace {

// The folders above the game folder are outside what the file layer lets us look at,
// but they exist: the current directory lies below them.
bool IsAboveCurrentDirectory(const std::string& prefix) {
  const std::string current = platform::CurrentDirectory();
  if (prefix.size() > current.size()) return false;
  if (!platform::EqualNoCase(prefix, std::string_view(current).substr(0, prefix.size()))) return false;
  return prefix.size() == current.size() || current[prefix.size()] == '\\';
}

}  // namespace

int CreatePathDirs(std::string_view path) {
  if (path.empty()) return 1;
  // Each backslash ends a prefix, except the one right behind a drive's colon (the
  // drive root is never looked up) and the second byte of a double-byte character.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size()) {
      unsigned char c = static_cast<unsigned char>(path[i]);
      if (platform::IsCp932LeadByte(c) && i + 1 < path.size()) {
        ++i;
        continue;
      }
      if (c != '\\' || (i > 0 && path[i - 1] == ':')) continue;
    }
    const std::string prefix(path.substr(0, i));
    if (prefix.empty()) return 0;  // a path from the root of no drive
    if (platform::IsDirectory(prefix) || IsAboveCurrentDirectory(prefix)) continue;
    if (platform::ResolveExisting(prefix)) return 0;  // a file stands in the way
    if (!platform::MakeDirectory(prefix)) return 0;
  }
  return 1;
}
