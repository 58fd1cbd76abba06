// Scenario::LoadScript in a headless program over a temporary game folder: fuzz_script
// runs the first program, fuzz_script2 the second. The first byte picks how the rest
// reaches the loader (bits 0-1):
//   0  a loose script file "start.s";
//   1  the same bytes packed as "START.S" with the decoding stages of bits 2-6;
//   2  the bytes are the script folder's archive, searched for "start.s";
//   3  a script name up to the first zero byte, then the bytes of a loose "start.s".
// Whatever loads, the script ends in a zero byte behind its last byte, BytesLeft measures
// inside it only, and a loaded file is the complement of what was written. A name never
// reaches the script that lies outside the game folder.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/App.h"
#include "engine/files/PackFlags.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/pack/PackWriter.h"

namespace {

std::filesystem::path root, game;
// Decoded, the script beside the game folder reads as this text.
const std::string kOutside = "outside the game folder";

void Fail(const char* what, long got, long expected) {
  std::fprintf(stderr, "script: %s: %ld, expected %ld\n", what, got, expected);
  std::abort();
}

void Put(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<uint8_t> Complement(const std::string& text) {
  std::vector<uint8_t> out(text.begin(), text.end());
  for (uint8_t& b : out) b = uint8_t(~b);
  return out;
}

#ifdef FUZZ_SECOND_PROGRAM
constexpr Program kProgram = Program::Second;
#else
constexpr Program kProgram = Program::First;
#endif

// The program's script folder, as a folder name of the game folder.
std::string ScriptFolder() {
  std::string folder = GameValuesOf(kProgram).Folders[0];
  folder.pop_back();  // its backslash
  return folder;
}

// One program for the whole run: starting it again per input would cost more than the
// load it checks.
std::unique_ptr<testing_support::Session> session;

void StartProgram(Program program) {
  testing_support::SessionOptions options;
  options.Folder = game;
  // The game folder is found through the file layer, not the working folder, which
  // stays where libFuzzer writes its crash files.
  const std::filesystem::path here = std::filesystem::current_path();
  session = std::make_unique<testing_support::Session>(GameValuesOf(program), options);
  std::filesystem::current_path(here);
  if (!session->Started()) Fail("the program did not start", 0, 1);
}

void CheckLoaded(const Scenario& s, const char* base, const std::string& name) {
  if (!base || base != s.ScriptBase) Fail("result is not ScriptBase", 0, 1);
  if (s.ProgramCounter != base || s.ResumePoint != base) Fail("counters not at the start", 0, 1);
  if (s.ScriptSize < 0) Fail("negative size", s.ScriptSize, 0);
  const size_t size = size_t(s.ScriptSize);
  if (s.ScriptEnd() != base + size) Fail("ScriptEnd", long(s.ScriptEnd() - base), long(size));
  if (base[size] != 0) Fail("byte behind the script", base[size], 0);
  if (s.BytesLeft(base) != size) Fail("BytesLeft at the start", long(s.BytesLeft(base)), long(size));
  if (s.BytesLeft(base + size / 2) != size - size / 2)
    Fail("BytesLeft inside", long(s.BytesLeft(base + size / 2)), long(size - size / 2));
  if (s.BytesLeft(base + size) != 0) Fail("BytesLeft at the end", long(s.BytesLeft(base + size)), 0);
  if (s.BytesLeft(nullptr) != 0) Fail("BytesLeft of null", long(s.BytesLeft(nullptr)), 0);
  const char elsewhere[2] = {};
  if (s.BytesLeft(elsewhere) != 0 || s.BytesLeft(elsewhere + 1) != 0) Fail("BytesLeft outside", 1, 0);
  // App keeps the name's first 127 bytes, always terminated.
  const char* kept = TheApp->ScriptName;
  const size_t keptLength = strnlen(kept, sizeof TheApp->ScriptName);
  if (keptLength >= sizeof TheApp->ScriptName) Fail("ScriptName unterminated", long(keptLength), 127);
  if (name.compare(0, keptLength, kept, keptLength) != 0 ||
      keptLength != std::min(std::strlen(name.c_str()), sizeof TheApp->ScriptName - 1))
    Fail("ScriptName differs", long(keptLength), long(name.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/ostrel-script-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  root = pattern;
  game = root / "game";
  std::filesystem::create_directory(game);
  const std::vector<uint8_t> outside = Complement(kOutside);
  Put(root / "escape.s", outside.data(), outside.size());
  Put(root / ScriptFolder() / "escape.s", outside.data(), outside.size());
  StartProgram(kProgram);
  std::atexit([] {
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const int mode = control & 3;
  const std::string folder = ScriptFolder();
  ++data;
  --size;

  // Nothing of the previous input stays in the game folder.
  std::error_code ec;
  for (const char* old : {"script", "script.dat", "script2", "script2.dat"})
    std::filesystem::remove_all(game / old, ec);

  std::string name = "start.s";
  if (mode == 3) {
    const size_t end = std::find(data, data + size, uint8_t{0}) - data;
    name.assign(reinterpret_cast<const char*>(data), end);
    const size_t skip = std::min(size, end + 1);
    data += skip;
    size -= skip;
  }
  const std::vector<uint8_t> payload(data, data + size);
  if (mode == 1) {
    const uint32_t bits[] = {kPackScrambled, kPackRecency, kPackRange, kPackLzss, kPackBwt};
    uint32_t flags = 0;
    for (int b = 0; b < 5; ++b)
      if (control & (4u << b)) flags |= bits[b];
    PackWriter writer;
    if (!writer.Add("START.S", payload, flags)) return 0;
    const std::vector<uint8_t> archive = writer.Build();
    Put(game / (folder + ".dat"), archive.data(), archive.size());
  } else if (mode == 2) {
    Put(game / (folder + ".dat"), payload.data(), payload.size());
  } else {
    Put(game / folder / "start.s", payload.data(), payload.size());
  }

  Scenario& s = *TheScenario;
  const char* base = s.LoadScript(name.c_str());
  CheckLoaded(s, base, name);
  const std::string loaded(base, size_t(s.ScriptSize));
  if (mode == 3 && loaded == kOutside && payload != Complement(kOutside))
    Fail("a name reached outside the game folder", 1, 0);
  if (mode <= 1) {
    if (size_t(s.ScriptSize) != payload.size()) Fail("size", s.ScriptSize, long(payload.size()));
    for (size_t i = 0; i < payload.size(); ++i)
      if (uint8_t(base[i]) != uint8_t(~payload[i])) {
        std::fprintf(stderr, "script: byte %zu loaded as %u, not the complement of %u\n", i,
                     unsigned(uint8_t(base[i])), unsigned(payload[i]));
        std::abort();
      }
  }
  return 0;
}
