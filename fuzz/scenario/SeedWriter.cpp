// Writes seeds for the script fuzzer into DIR: one for each way a script reaches the
// loader, in both programs, and names that try to leave the game folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/PackFlags.h"
#include "tools/pack/PackWriter.h"

namespace {

void Put(const std::filesystem::path& path, uint8_t control, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.put(char(control));
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// One set of seeds for the program whose scripts lie in `folder`.
void WriteSeeds(const std::filesystem::path& dir, const std::string& folder) {
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> script;
  for (int i = 0; i < 24; ++i) {
    const uint8_t record[] = {uint8_t(i % 5), 0, 0, 0, uint8_t(i), 0x81, 0x40, 0};
    for (uint8_t b : record) script.push_back(uint8_t(~b));
  }
  Put(dir / "loose", 0, script);
  Put(dir / "packed", 1 | 0x7C, script);
  PackWriter writer;
  writer.Add("START.S", script, kPackLzss | kPackRange);
  writer.Add("OTHER.S", script, 0);
  Put(dir / "archive", 2, writer.Build());
  Put(dir / "empty", 0, {});
  int n = 0;
  const std::vector<std::string> names = {
      "start.s",      "START.S",    "..\\" + folder + "\\start.s", "..\\..\\escape.s", "../../escape.s",
      "..\\escape.s", "\\escape.s", "Z:\\..\\escape.s",    "C:\\escape.s",     std::string(300, 'x')};
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes = Bytes(name);
    bytes.push_back(0);
    bytes.insert(bytes.end(), script.begin(), script.end());
    Put(dir / ("name" + std::to_string(n++)), 3, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_script_seeds DIR\n");
    return 2;
  }
  // fuzz_script's seeds, and fuzz_script2's in the folder named after it.
  const std::filesystem::path dir = argv[1];
  WriteSeeds(dir, "script");
  WriteSeeds(dir / "script2", "script2");
  return 0;
}
