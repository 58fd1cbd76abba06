// Any bytes as the configuration file of each program in turn, read by LoadConfig from a
// temporary game folder. Afterwards every setting lies in the range the program writes,
// every other byte is the file's (or the default where the file is short), and what
// SaveConfig writes reads back to the same block.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/ConfigData.h"
#include "engine/core/EngineValues.h"
#include "engine/sound/StoredVolumes.h"
#include "platform/Files.h"

namespace {

std::filesystem::path game;

struct Setting {
  size_t offset;
  uint8_t limit;  // the largest value the program stores
};
constexpr size_t kVoices = offsetof(ConfigBlock, VoiceVolumes);
constexpr Setting kSettings[] = {
    {offsetof(ConfigBlock, FullScreen), 1},
    {offsetof(ConfigBlock, MessageSpeed), 4},
    {offsetof(ConfigBlock, SkipMode), 1},
    {offsetof(ConfigBlock, BgmVolume), 100},
    {offsetof(ConfigBlock, SeVolume), 100},
    {kVoices + 0, 100},
    {kVoices + 1, 100},
    {kVoices + 2, 100},
    {kVoices + 3, 100},
    {kVoices + 4, 100},
    {kVoices + 5, 100},
    {kVoices + 6, 100},
    {kVoices + 7, 100},
    {kVoices + 8, 100},
    {kVoices + 9, 100},
    {offsetof(ConfigBlock, EffectSkip), 1},
    {offsetof(ConfigBlock, BgmOff), 1},
    {offsetof(ConfigBlock, SeOff), 1},
    {offsetof(ConfigBlock, VoiceOff), 1},
    {offsetof(ConfigBlock, AutoWait), 2},
    {offsetof(ConfigBlock, LastSavePage), 5},
    {offsetof(ConfigBlock, LastLoadPage), 5},
};

void Fail(const char* what, size_t offset, unsigned got, unsigned expected) {
  std::fprintf(stderr, "config: %s at byte %zu: %u, expected %u\n", what, offset, got, expected);
  std::abort();
}

std::vector<uint8_t> ReadBack(const std::filesystem::path& path) {
  std::error_code ec;
  std::vector<uint8_t> bytes(std::filesystem::file_size(path, ec));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  return bytes;
}

void Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// The file image of a new block's defaults in the given layout.
std::vector<uint8_t> Image() {
  const auto held = ConfigData->FileImage();
  return std::vector<uint8_t>(held.begin(), held.end());
}

std::vector<uint8_t> Defaults() {
  FreeConfig();
  ResetConfig();
  std::vector<uint8_t> image = Image();
  FreeConfig();
  return image;
}

void CheckProgram(const EngineValues& values, const char* fileName, const uint8_t* data, size_t size) {
  SetEngineValues(values);
  const std::vector<uint8_t> defaults = Defaults();
  const std::filesystem::path file = game / "save" / fileName;
  Write(file, data, size);

  FreeConfig();
  LoadConfig();
  const std::vector<uint8_t> loaded = Image();
  if (loaded.size() != defaults.size())
    Fail("image size", 0, unsigned(loaded.size()), unsigned(defaults.size()));

  // Flags and reserved bytes are data: kept as the file has them, the defaults past its
  // end. Settings in range are kept too; others come back into range.
  std::vector<uint8_t> expected = defaults;
  std::memcpy(expected.data(), data, std::min(size, expected.size()));
  for (const Setting& s : kSettings) {
    const uint8_t raw = expected[s.offset], got = loaded[s.offset];
    if (got > s.limit) Fail("setting out of range", s.offset, got, s.limit);
    if (s.limit == 1 && got != (raw != 0)) Fail("switch changed", s.offset, got, raw != 0);
    if (raw <= s.limit && got != raw) Fail("setting in range changed", s.offset, got, raw);
    expected[s.offset] = got;
  }
  if (loaded != expected) {
    size_t i = 0;
    while (loaded[i] == expected[i]) ++i;
    Fail("stored byte changed", i, loaded[i], expected[i]);
  }
  const unsigned music = unsigned(BgmMasterVolume.load());
  if (music != ConfigData->BgmVolume) Fail("music volume", 4, music, ConfigData->BgmVolume);

  // Saving the block and reading it again gives the same block.
  if (!SaveConfig()) Fail("save failed", 0, 0, 1);
  if (ReadBack(file) != loaded) Fail("saved file differs", 0, 0, 0);
  FreeConfig();
  LoadConfig();
  if (Image() != loaded) Fail("reload differs", 0, 0, 0);
  FreeConfig();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each input is written, saved and read back twice: a memory folder keeps that quick.
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  std::string pattern = (base / "ostrel-config-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  game = pattern;
  std::filesystem::create_directory(game / "save");
  // The game folder is found through the file layer, not the working folder, which stays
  // where libFuzzer writes its crash files.
  const std::filesystem::path here = std::filesystem::current_path();
  platform::SetGameFolder(game);
  std::filesystem::current_path(here);
  std::atexit([] {
    FreeConfig();
    std::error_code e;
    std::filesystem::remove_all(game, e);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first program's file lies beside the second's and must come through the second
  // program's load and save untouched.
  CheckProgram(FirstProgramEngineValues(), "Config.dat", data, size);
  const std::vector<uint8_t> first = ReadBack(game / "save" / "Config.dat");
  CheckProgram(SecondProgramEngineValues(), "Config2.dat", data, size);
  if (ReadBack(game / "save" / "Config.dat") != first) Fail("second program touched Config.dat", 0, 0, 0);
  return 0;
}
