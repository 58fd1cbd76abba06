#include "engine/core/ConfigData.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/BgmSound.h"
#include "engine/sound/SeSound.h"
#include "engine/sound/VoiceSound.h"
#include "platform/Files.h"

std::unique_ptr<ConfigBlock> ConfigData;

namespace {

// Set by a load that found a file it could not read.
bool KeptFile = false;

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
  c.Format = TheEngineValues().Config;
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
  KeptFile = false;
  const std::string path = ConfigFilePath();
  if (auto file = platform::OpenForRead(path)) {
    // Only the block's size is read; a longer file's tail is ignored, a shorter one
    // replaces the defaults from the start.
    std::span<uint8_t> image = ConfigData->FileImage();
    std::vector<uint8_t> bytes(image.size());
    const int64_t got = file->Read(bytes.data(), bytes.size());
    if (got >= 0) {
      std::copy_n(bytes.begin(), got, image.begin());
    } else {
      KeptFile = true;
    }
  } else if (platform::IsRegularFile(path)) {
    KeptFile = true;  // there, but it would not open
  }
  ClampConfigValues(*ConfigData);
  BgmSound::SetMasterVolume(ConfigData->BgmVolume);
}

bool ConfigFileKept() { return KeptFile; }

bool SaveConfig() {
  if (!ConfigData || KeptFile) return false;
  return platform::WriteFileAtomically(ConfigFilePath(), ConfigData->FileImage());
}

void FreeConfig() {
  ConfigData.reset();
  KeptFile = false;
}
