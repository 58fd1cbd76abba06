// packdat: writes a "PACKDAT." archive.
//   packdat [-f FLAGS] ARCHIVE NAME=FILE ...
// FLAGS (hexadecimal) selects the decoding stages of the entries that follow it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pack/PackWriter.h"

namespace {

// Status 2 marks a wrong command line; main returns 1 when a file cannot be read, added or
// written.
int Usage() {
  std::fprintf(stderr, "usage: packdat [-f FLAGS] ARCHIVE NAME=FILE ...\n");
  return 2;
}

// Writes a file beside the target and renames it over the target only once it is complete, so a
// failed write leaves the previous archive as it was.
bool WriteReplacing(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test brings out errors that appear only when buffered bytes reach the
    // disk.
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  PackWriter writer;
  uint32_t flags = 0;
  std::string archive;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-f") {
      if (++i >= argc) return Usage();
      // Stays in force until the next -f: in "-f 1 out.dat a=x b=y -f 0 c=z", a and b get 1 and c
      // gets 0. Text that is not hexadecimal reads as 0.
      flags = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 16));
      continue;
    }
    if (archive.empty()) {
      archive = arg;
      continue;
    }
    // Splits at the first '=', so a file name may contain more of them, but an entry name cannot.
    size_t eq = arg.find('=');
    if (eq == std::string::npos) return Usage();
    std::ifstream in(arg.substr(eq + 1), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "packdat: cannot read %s\n", arg.substr(eq + 1).c_str());
      return 1;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!writer.Add(arg.substr(0, eq), data, flags)) {
      std::fprintf(stderr, "packdat: cannot add %s (name above 31 characters, or too large for the stages)\n",
                   arg.substr(0, eq).c_str());
      return 1;
    }
  }
  if (archive.empty()) return Usage();
  // Reached only after every input was read and added, so an earlier error leaves the archive
  // untouched. An archive name without entries writes an empty archive.
  if (!WriteReplacing(archive, writer.Build())) {
    std::fprintf(stderr, "packdat: cannot write %s\n", archive.c_str());
    return 1;
  }
  return 0;
}
