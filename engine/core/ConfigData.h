#pragma once
// The persistent block of every setting and flag, stored raw as the configuration file.
// In memory each program keeps its own file's layout, byte for byte: the fields before
// the seen-picture flags lie at the same offsets in both; the flags, the read flags and
// the reserved tail lie where the running program's file has them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineValues.h"

inline constexpr uint32_t kReadFlagCount = 60000;
inline constexpr size_t kFirstCgSeenCount = 750;
inline constexpr size_t kSecondCgSeenCount = 88;
inline constexpr size_t kConfigTailSize = 256;
inline constexpr size_t kFirstConfigSize = 61460;
inline constexpr size_t kSecondConfigSize = 60798;

struct ConfigBlock {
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
  // CgSeenFlags, ReadFlags and the reserved tail, in the layout of Format's file; room
  // for the larger of the two.
  uint8_t Rest[kFirstCgSeenCount + kReadFlagCount + kConfigTailSize];
  ConfigFormat Format;

  static size_t CgSeenCount(ConfigFormat f) {
    return f == ConfigFormat::Second ? kSecondCgSeenCount : kFirstCgSeenCount;
  }
  static size_t FileSize(ConfigFormat f) {
    return f == ConfigFormat::Second ? kSecondConfigSize : kFirstConfigSize;
  }
  std::span<uint8_t> CgSeenFlags() { return {Rest, CgSeenCount(Format)}; }
  std::span<const uint8_t> CgSeenFlags() const { return {Rest, CgSeenCount(Format)}; }
  std::span<uint8_t> ReadFlags() { return {Rest + CgSeenCount(Format), kReadFlagCount}; }
  std::span<const uint8_t> ReadFlags() const { return {Rest + CgSeenCount(Format), kReadFlagCount}; }
  std::span<uint8_t> ReservedTail() { return {Rest + CgSeenCount(Format) + kReadFlagCount, kConfigTailSize}; }
  std::span<const uint8_t> ReservedTail() const {
    return {Rest + CgSeenCount(Format) + kReadFlagCount, kConfigTailSize};
  }
  // The bytes of the file: the block from its start to the end of Format's layout.
  std::span<uint8_t> FileImage() { return {&FullScreen, FileSize(Format)}; }
  std::span<const uint8_t> FileImage() const { return {&FullScreen, FileSize(Format)}; }

  // Message ids and picture indices come from scripts: one past the program's flags
  // reads as clear and is never written.
  uint8_t ReadFlag(uint32_t messageId) const {
    return messageId < kReadFlagCount ? ReadFlags()[messageId] : 0;
  }
  void SetReadFlag(uint32_t messageId, uint8_t value = 1) {
    if (messageId < kReadFlagCount) ReadFlags()[messageId] = value;
  }
  uint8_t CgSeenFlag(uint32_t index) const { return index < CgSeenFlags().size() ? CgSeenFlags()[index] : 0; }
  void SetCgSeenFlag(uint32_t index, uint8_t value = 1) {
    if (index < CgSeenFlags().size()) CgSeenFlags()[index] = value;
  }
};

// The file layouts: the shared fields, then each program's arrays.
inline constexpr size_t kConfigSharedSize = 0x1C6;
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
static_assert(offsetof(ConfigBlock, Rest) == kConfigSharedSize);
// CgSeenFlags at 0x1C6 in both; ReadFlags at 0x4B4 / 0x21E; the tail at 0xEF14 / 0xEC7E.
static_assert(kConfigSharedSize + kFirstCgSeenCount == 0x4B4);
static_assert(kConfigSharedSize + kSecondCgSeenCount == 0x21E);
static_assert(kConfigSharedSize + kFirstCgSeenCount + kReadFlagCount == 0xEF14);
static_assert(kConfigSharedSize + kSecondCgSeenCount + kReadFlagCount == 0xEC7E);
static_assert(0xEF14 + kConfigTailSize == kFirstConfigSize);
static_assert(0xEC7E + kConfigTailSize == kSecondConfigSize);
static_assert(offsetof(ConfigBlock, Format) == kFirstConfigSize);

// The one block; made by the first ResetConfig or LoadConfig of a session.
extern std::unique_ptr<ConfigBlock> ConfigData;

// Every field to its default (the reserved byte at 16 is left as it is) and the three
// stored player volumes to 50.
void ResetConfig();
// Defaults, then the file's bytes over them, then every setting brought back into the
// range the program writes.
void LoadConfig();
// Writes the block so that a crash or a full disk keeps the previous file; false when
// the file could not or may not be written (read-only, a link, not a file, or a file
// the load could not read), which is then left exactly as it is.
bool SaveConfig();
void FreeConfig();

// The engine path of the configuration file of the running program.
std::string ConfigFilePath();
// Brings every setting into the range the program itself writes.
void ClampConfigValues(ConfigBlock& block);
// True when the last load met a file it could not read: the session plays on with the
// defaults and no save replaces that file.
bool ConfigFileKept();
