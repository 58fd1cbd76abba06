#include "engine/files/PathHelpers.h"

#include <vector>

#include "engine/files/BaseDir.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Positions of the separators from `start` on, trail bytes skipped.
std::vector<size_t> SeparatorsOf(const std::string& path, size_t start) {
  std::vector<size_t> seps;
  for (size_t i = start; i < path.size(); ++i) {
    if (IsPathLeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
      continue;
    }
    if (IsSeparator(path[i])) seps.push_back(i);
  }
  return seps;
}

// The index of the last `what` byte that is not a trail byte, or npos.
size_t LastSingleByte(const std::string& s, char what) {
  size_t found = std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsPathLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    if (s[i] == what) found = i;
  }
  return found;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

int CutToParentDir(std::string& path) {
  if (path.empty()) return 1;
  bool network = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
  if (network && path.size() == 2) return 1;
  // Behind the two backslashes of a network path, the first separator closes the server
  // name; it is never cut because only separators after it are cut behind.
  std::vector<size_t> seps = SeparatorsOf(path, network ? 2 : 0);
  bool endsWithSeparator = !seps.empty() && seps.back() == path.size() - 1;
  if (!endsWithSeparator) {
    if (seps.empty()) {
      path.push_back('\\');
    } else {
      path.resize(seps.back() + 1);
    }
    return 0;
  }
  if (seps.size() < 2) return 1;
  path.resize(seps[seps.size() - 2] + 1);
  return 0;
}

void MakeUpper(std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsPathLeadByte(c)) {
      ++i;  // a lone lead byte at the end simply ends the loop
      continue;
    }
    if (c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 'a' + 'A');
  }
}

std::string MakeFullPath(const std::string& name) {
  std::string full;
  bool network = name.size() >= 2 && name[0] == '\\' && name[1] == '\\';
  if (network || LastSingleByte(name, ':') != std::string::npos) {
    full = name;
  } else {
    std::string base = GetBaseDir();
    std::string rest = name;
    while (!rest.empty()) {
      if (StartsWith(rest, "..\\") || StartsWith(rest, "../")) {
        rest.erase(0, 3);
        CutToParentDir(base);
      } else if (StartsWith(rest, ".\\") || StartsWith(rest, "./")) {
        rest.erase(0, 2);
      } else if (IsSeparator(rest[0])) {
        rest.erase(0, 1);
      } else {
        break;
      }
    }
    full = base + rest;
  }
  for (size_t i = 0; i < full.size(); ++i) {
    if (IsPathLeadByte(static_cast<unsigned char>(full[i]))) {
      ++i;
      continue;
    }
    if (full[i] == '/') full[i] = '\\';
  }
  MakeUpper(full);
  return full;
}

std::string FileNameOf(const std::string& path) {
  std::vector<size_t> seps = SeparatorsOf(path, 0);
  if (seps.empty()) return path;
  return path.substr(seps.back() + 1);
}

std::string ExtensionOf(const std::string& path) {
  std::string name = FileNameOf(path);
  size_t dot = LastSingleByte(name, '.');
  if (dot == std::string::npos) return {};
  return name.substr(dot + 1);
}

std::string FileTitleOf(const std::string& path) {
  std::string name = FileNameOf(path);
  size_t dot = LastSingleByte(name, '.');
  if (dot == std::string::npos) return name;
  return name.substr(0, dot);
}
