#pragma once
// The persistent block of every setting and flag, stored raw as the configuration file.
// In memory both programs hold the first program's layout; the second program's file
// differs only in a shorter CgSeenFlags array and is converted on load and save.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineValues.h"

inline constexpr uint32_t kReadFlagCount = 60000;
inline constexpr size_t kFirstCgSeenCount = 750;
inline constexpr size_t kSecondCgSeenCount = 88;

template <size_t CgSeenCount>
struct ConfigLayout {
  uint8_t FullScreen;
  uint8_t MessageSpeed;
  uint8_t SkipMode;
  uint8_t Reserved3;
  uint8_t BgmVolume;
  uint8_t SeVolume;
  uint8_t VoiceVolumes[10];
  uint8_t Reserved16;
  uint8_t Reserved17;
  uint8_t EffectSkip;
  uint8_t BgmOff;
  uint8_t SeOff;
  uint8_t VoiceOff;
  uint8_t AutoWait;
  uint8_t Reserved23;
  uint8_t LastSavePage;
  uint8_t LastLoadPage;
  uint8_t ChoiceTakenFlags[300];
  uint8_t SceneUnlockFlags[120];
  uint8_t RouteFlags[8];
  uint8_t CgSeenFlags[CgSeenCount];
  uint8_t ReadFlags[kReadFlagCount];
  uint8_t ReservedTail[256];

  // Message ids come from scripts: an id past the flags reads as unread and is never
  // written.
  uint8_t ReadFlag(uint32_t messageId) const {
    return messageId < kReadFlagCount ? ReadFlags[messageId] : 0;
  }
  void SetReadFlag(uint32_t messageId, uint8_t value = 1) {
    if (messageId < kReadFlagCount) ReadFlags[messageId] = value;
  }
};

using ConfigBlock = ConfigLayout<kFirstCgSeenCount>;
using SecondConfigFile = ConfigLayout<kSecondCgSeenCount>;

static_assert(sizeof(ConfigBlock) == 61460);
static_assert(sizeof(SecondConfigFile) == 60798);
static_assert(offsetof(ConfigBlock, FullScreen) == 0);
static_assert(offsetof(ConfigBlock, MessageSpeed) == 1);
static_assert(offsetof(ConfigBlock, SkipMode) == 2);
static_assert(offsetof(ConfigBlock, BgmVolume) == 4);
static_assert(offsetof(ConfigBlock, SeVolume) == 5);
static_assert(offsetof(ConfigBlock, VoiceVolumes) == 6);
static_assert(offsetof(ConfigBlock, Reserved16) == 16);
static_assert(offsetof(ConfigBlock, EffectSkip) == 18);
static_assert(offsetof(ConfigBlock, BgmOff) == 19);
static_assert(offsetof(ConfigBlock, SeOff) == 20);
static_assert(offsetof(ConfigBlock, VoiceOff) == 21);
static_assert(offsetof(ConfigBlock, AutoWait) == 22);
static_assert(offsetof(ConfigBlock, Reserved23) == 23);
static_assert(offsetof(ConfigBlock, LastSavePage) == 24);
static_assert(offsetof(ConfigBlock, LastLoadPage) == 25);
static_assert(offsetof(ConfigBlock, ChoiceTakenFlags) == 0x1A);
static_assert(offsetof(ConfigBlock, SceneUnlockFlags) == 0x146);
static_assert(offsetof(ConfigBlock, RouteFlags) == 0x1BE);
static_assert(offsetof(ConfigBlock, CgSeenFlags) == 0x1C6);
static_assert(offsetof(ConfigBlock, ReadFlags) == 0x4B4);
static_assert(offsetof(ConfigBlock, ReservedTail) == 0xEF14);
static_assert(offsetof(SecondConfigFile, CgSeenFlags) == 0x1C6);
static_assert(offsetof(SecondConfigFile, ReadFlags) == 0x21E);
static_assert(offsetof(SecondConfigFile, ReservedTail) == 0xEC7E);

// The one block; made by the first ResetConfig or LoadConfig of a session.
extern std::unique_ptr<ConfigBlock> ConfigData;

// Every field to its default (the reserved byte at 16 is left as it is) and the three
// stored player volumes to 50.
void ResetConfig();
// Defaults, then the file's bytes over them, then every setting brought back into the
// range the program writes.
void LoadConfig();
// Writes the block so that a crash or a full disk keeps the previous file; false when
// the file could not be written.
bool SaveConfig();
void FreeConfig();

// The engine path of the configuration file of the running program.
std::string ConfigFilePath();
// The file image of the block in the given program's layout, and the reverse: bytes of
// a file (possibly short) laid over the block.
std::vector<uint8_t> ConfigFileImage(const ConfigBlock& block, ConfigFormat format);
void ApplyConfigFileImage(ConfigBlock& block, ConfigFormat format, std::span<const uint8_t> bytes);
// Brings every setting into the range the program itself writes.
void ClampConfigValues(ConfigBlock& block);
