#include "engine/core/ConfigData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/sound/BgmSound.h"
#include "engine/sound/SeSound.h"
#include "engine/sound/VoiceSound.h"
#include "platform/Files.h"

std::unique_ptr<ConfigBlock> ConfigData;

namespace {

// The part both layouts share: every field before CgSeenFlags.
constexpr size_t kSharedHead = offsetof(ConfigBlock, CgSeenFlags);
static_assert(kSharedHead == offsetof(SecondConfigFile, CgSeenFlags));

size_t FileSize(ConfigFormat format) {
  return format == ConfigFormat::Second ? sizeof(SecondConfigFile) : sizeof(ConfigBlock);
}

uint8_t AtMost(uint8_t value, uint8_t limit) { return value > limit ? limit : value; }
uint8_t AsBool(uint8_t value) { return value != 0 ? 1 : 0; }

}  // namespace

void ResetConfig() {
  if (!ConfigData) {
    ConfigData = std::make_unique<ConfigBlock>();
    std::memset(ConfigData.get(), 0, sizeof(ConfigBlock));
  }
  ConfigBlock& c = *ConfigData;
  uint8_t keep16 = c.Reserved16;
  std::memset(&c, 0, sizeof c);
  c.Reserved16 = keep16;
  c.MessageSpeed = 2;
  c.BgmVolume = 50;
  c.SeVolume = 50;
  std::fill(std::begin(c.VoiceVolumes), std::end(c.VoiceVolumes), uint8_t{50});
  c.AutoWait = 2;
  c.Reserved23 = 1;
  SeSound::SetStoredVolume(50);
  VoiceSound::SetStoredVolume(50);
  BgmSound::SetMasterVolume(50);
}

std::string ConfigFilePath() {
  return platform::CurrentDirectory() + "\\" + TheEngineValues().ConfigFileName;
}

std::vector<uint8_t> ConfigFileImage(const ConfigBlock& block, ConfigFormat format) {
  const auto* raw = reinterpret_cast<const uint8_t*>(&block);
  if (format == ConfigFormat::First) return std::vector<uint8_t>(raw, raw + sizeof block);
  std::vector<uint8_t> out(sizeof(SecondConfigFile));
  std::memcpy(out.data(), raw, kSharedHead);
  std::memcpy(out.data() + offsetof(SecondConfigFile, CgSeenFlags), block.CgSeenFlags,
              kSecondCgSeenCount);
  std::memcpy(out.data() + offsetof(SecondConfigFile, ReadFlags), block.ReadFlags,
              sizeof block.ReadFlags + sizeof block.ReservedTail);
  return out;
}

void ApplyConfigFileImage(ConfigBlock& block, ConfigFormat format, std::span<const uint8_t> bytes) {
  // A short file replaces the block from its start; the rest keeps what it holds.
  std::vector<uint8_t> image = ConfigFileImage(block, format);
  std::memcpy(image.data(), bytes.data(), std::min(bytes.size(), image.size()));
  auto* raw = reinterpret_cast<uint8_t*>(&block);
  if (format == ConfigFormat::First) {
    std::memcpy(raw, image.data(), sizeof block);
    return;
  }
  std::memcpy(raw, image.data(), kSharedHead);
  std::memcpy(block.CgSeenFlags, image.data() + offsetof(SecondConfigFile, CgSeenFlags),
              kSecondCgSeenCount);
  std::memcpy(block.ReadFlags, image.data() + offsetof(SecondConfigFile, ReadFlags),
              sizeof block.ReadFlags + sizeof block.ReservedTail);
}

void ClampConfigValues(ConfigBlock& c) {
  // The screens index tables and pick cells by these, so each goes back to the values
  // the program itself stores. Flag arrays and reserved bytes are kept as they are.
  c.FullScreen = AsBool(c.FullScreen);
  c.MessageSpeed = AtMost(c.MessageSpeed, 4);
  c.SkipMode = AsBool(c.SkipMode);
  c.BgmVolume = AtMost(c.BgmVolume, 100);
  c.SeVolume = AtMost(c.SeVolume, 100);
  for (uint8_t& v : c.VoiceVolumes) v = AtMost(v, 100);
  c.EffectSkip = AsBool(c.EffectSkip);
  c.BgmOff = AsBool(c.BgmOff);
  c.SeOff = AsBool(c.SeOff);
  c.VoiceOff = AsBool(c.VoiceOff);
  // Above 2 the voice wait would wrap to an endless one.
  c.AutoWait = AtMost(c.AutoWait, 2);
  c.LastSavePage = AtMost(c.LastSavePage, 5);
  c.LastLoadPage = AtMost(c.LastLoadPage, 5);
}

void LoadConfig() {
  ResetConfig();
  const ConfigFormat format = TheEngineValues().Config;
  auto path = platform::ResolveExisting(ConfigFilePath());
  if (path) {
    // Only the block's size is read; a longer file's tail is ignored.
    if (std::FILE* f = std::fopen(path->c_str(), "rb")) {
      std::vector<uint8_t> bytes(FileSize(format));
      size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      bytes.resize(got);
      ApplyConfigFileImage(*ConfigData, format, bytes);
    }
  }
  ClampConfigValues(*ConfigData);
  BgmSound::SetMasterVolume(ConfigData->BgmVolume);
}

bool SaveConfig() {
  if (!ConfigData) return false;
  std::vector<uint8_t> image = ConfigFileImage(*ConfigData, TheEngineValues().Config);
  return platform::WriteFileAtomically(ConfigFilePath(), image);
}

void FreeConfig() { ConfigData.reset(); }
