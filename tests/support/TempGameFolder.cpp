/*
 * Gives a test its own game folder: the constructor makes a uniquely named folder and switches the
 * platform to it, and the destructor switches back and deletes the tree.
 */
#include "tests/support/TempGameFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "platform/Files.h"
#include "tests/support/FixtureFiles.h"

namespace testing_support {
namespace fs = std::filesystem;

TempGameFolder::TempGameFolder(const std::string& tag, const std::string& inner) {
  std::error_code ec;
  // Must be read before SetGameFolder changes it; if it fails, the path is empty and the
  // destructor restores nothing.
  previous_ = fs::current_path(ec);
  root_ = MakeTempFolder(tag);
  path_ = inner.empty() ? root_ : root_ / inner;
  fs::create_directories(path_);
  platform::SetGameFolder(path_);
}

TempGameFolder::~TempGameFolder() {
  std::error_code ec;
  // Switching back comes first, so the process does not stand in the folder being removed.
  if (!previous_.empty()) platform::SetGameFolder(previous_);
  fs::remove_all(root_, ec);
}

void TempGameFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  WriteAt(path_ / relative, bytes);
}

void TempGameFolder::Write(const std::string& relative, const std::string& text) const {
  Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void TempGameFolder::WriteAt(const fs::path& p, const std::vector<uint8_t>& bytes) { WriteFile(p, bytes); }

fs::path TempGameFolder::MakeTempFolder(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / (tag + "-XXXXXX")).string();
  // mkdtemp replaces the X characters in place, so afterwards pattern holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary game folder");
  return fs::path(pattern);
}

}  // namespace testing_support
