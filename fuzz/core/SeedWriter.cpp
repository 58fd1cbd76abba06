// Writes seeds for the configuration fuzzer into DIR: the defaults in either program's
// layout, the largest stored values with flags set, out-of-range values, a short and a
// long file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ConfigData.h"

namespace {

// Does not make the folder, so main must create it before the first call.
void Put(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> Image(const ConfigBlock& block) {
  const auto image = block.FileImage();
  return std::vector<uint8_t>(image.begin(), image.end());
}

ConfigBlock Defaults(ConfigFormat format) {
  ConfigBlock c;
  // Every field not set below stays 0. Format has to follow this line, which would otherwise
  // overwrite it.
  std::memset(&c, 0, sizeof c);
  c.Format = format;
  c.MessageSpeed = 2;
  c.BgmVolume = c.SeVolume = 50;
  std::memset(c.VoiceVolumes, 50, sizeof c.VoiceVolumes);
  c.AutoWait = 2;
  c.Reserved23 = 1;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_config_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  Put(dir / "first-defaults", Image(Defaults(ConfigFormat::First)));
  Put(dir / "second-defaults", Image(Defaults(ConfigFormat::Second)));

  ConfigBlock top = Defaults(ConfigFormat::First);
  // Each setting from here to the page numbers gets the largest value the fuzzer accepts after a
  // load, so none of them should be changed by loading.
  top.FullScreen = top.SkipMode = top.EffectSkip = top.BgmOff = top.SeOff = top.VoiceOff = 1;
  top.MessageSpeed = 4;
  top.BgmVolume = top.SeVolume = 100;
  std::memset(top.VoiceVolumes, 100, sizeof top.VoiceVolumes);
  top.AutoWait = 2;
  top.LastSavePage = top.LastLoadPage = 5;
  top.Reserved16 = 0x5A;
  // The steps of 3, 7 and 11 leave clear flags between the set ones, so a flag that moved to a
  // neighbouring place would show.
  for (size_t i = 0; i < sizeof top.SceneUnlockFlags; i += 3) top.SceneUnlockFlags[i] = 1;
  for (size_t i = 0; i < kFirstCgSeenCount; i += 7) top.SetCgSeenFlag(uint32_t(i));
  for (uint32_t i = 0; i < kReadFlagCount; i += 11) top.SetReadFlag(i);
  top.ReservedTail()[255] = 9;
  Put(dir / "largest-values", Image(top));

  // Each setting byte is 255, above every limit, and the file has the full first layout's size, so
  // no default fills in.
  Put(dir / "out-of-range", std::vector<uint8_t>(kFirstConfigSize, 0xFF));
  // Seven bytes, so the rest of the block must come from the defaults. The fifth is the music
  // volume, and 101 is one above its limit.
  Put(dir / "short", {1, 0, 1, 0, 101, 7, 3});
  std::vector<uint8_t> longer = Image(top);
  // The 100 added bytes lie past the end of the block, and the loaded image must not depend on
  // them.
  longer.resize(longer.size() + 100, 0xEE);
  Put(dir / "long", longer);
  return 0;
}
