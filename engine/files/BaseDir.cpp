#include "engine/files/BaseDir.h"

#include "engine/files/PathHelpers.h"
#include "platform/Files.h"
#include "platform/ShiftJis.h"

std::string BaseDir;

std::string GetBaseDir() {
  if (BaseDir.empty()) SetBaseDir(platform::CurrentDirectory());
  return BaseDir;
}

void SetBaseDir(const std::string& dir) {
  BaseDir = dir;
  if (!BaseDir.empty() && BaseDir[0] == '"') {
    BaseDir.erase(0, 1);
    // A quoted path to a file (the program's own command line) names its folder.
    if (BaseDir.find('.') != std::string::npos) {
      CutToParentDir(BaseDir);
      return;
    }
  }
  if (!platform::EndsWithPathSeparator(BaseDir)) BaseDir.push_back('\\');
}

void ClearBaseDir() { BaseDir.clear(); }
