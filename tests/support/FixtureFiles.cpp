/*
 * Moves whole files between byte vectors and disk for tests; a failed write throws, while a file
 * that cannot be opened reads as empty.
 */
#include "tests/support/FixtureFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace testing_support {
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error is dropped because a missing folder makes the stream fail, which the check below
  // reports.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
