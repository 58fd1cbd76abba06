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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_script_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> script;
  for (int i = 0; i < 24; ++i) {
    const uint8_t record[] = {uint8_t(i % 5), 0, 0, 0, uint8_t(i), 0x81, 0x40, 0};
    for (uint8_t b : record) script.push_back(uint8_t(~b));
  }
  for (uint8_t program : {0x00, 0x80}) {
    const std::string p = program ? "second-" : "first-";
    Put(dir / (p + "loose"), program | 0, script);
    Put(dir / (p + "packed"), program | 1 | 0x7C, script);
    PackWriter writer;
    writer.Add("START.S", script, kPackLzss | kPackRange);
    writer.Add("OTHER.S", script, 0);
    Put(dir / (p + "archive"), program | 2, writer.Build());
  }
  Put(dir / "empty", 0, {});
  int n = 0;
  const std::vector<std::string> names = {
      "start.s",      "START.S",    "..\\script\\start.s", "..\\..\\escape.s", "../../escape.s",
      "..\\escape.s", "\\escape.s", "Z:\\..\\escape.s",    "C:\\escape.s",     std::string(300, 'x')};
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes = Bytes(name);
    bytes.push_back(0);
    bytes.insert(bytes.end(), script.begin(), script.end());
    Put(dir / ("name" + std::to_string(n++)), 3, bytes);
  }
  return 0;
}
