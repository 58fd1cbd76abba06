#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "engine/core/ConfigData.h"
#include "platform/Files.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Runs each case in a game folder of its own with a save folder, as the programs have.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder / "save");
    SetEngineValues(FirstProgramEngineValues());
  }
  void TearDown() override {
    FreeConfig();
    SetEngineValues(FirstProgramEngineValues());
  }
  fs::path file(const char* name = "Config.dat") const { return folder / "save" / name; }

  testing_support::TempGameFolder game{"ostrel-config"};
  const fs::path folder = game.Path();
};

TEST_F(ConfigTest, DefaultsWhenNoFile) {
  LoadConfig();
  const ConfigBlock& c = *ConfigData;
  EXPECT_EQ(c.FullScreen, 0);
  EXPECT_EQ(c.MessageSpeed, 2);
  EXPECT_EQ(c.BgmVolume, 50);
  EXPECT_EQ(c.SeVolume, 50);
  for (uint8_t v : c.VoiceVolumes) EXPECT_EQ(v, 50);
  EXPECT_EQ(c.AutoWait, 2);
  EXPECT_EQ(c.Reserved23, 1);
  EXPECT_EQ(c.LastSavePage, 0);
  const auto* raw = reinterpret_cast<const uint8_t*>(&c);
  EXPECT_EQ(std::accumulate(raw + 26, raw + sizeof c, 0), 0) << "flags and the tail start clear";
}

TEST_F(ConfigTest, ResetLeavesByteSixteenAlone) {
  ResetConfig();
  ConfigData->Reserved16 = 7;
  ConfigData->ReadFlags[5] = 1;
  ResetConfig();
  EXPECT_EQ(ConfigData->Reserved16, 7);
  EXPECT_EQ(ConfigData->ReadFlags[5], 0);
}

TEST_F(ConfigTest, SaveThenLoadGivesBackEveryByte) {
  LoadConfig();
  auto* raw = reinterpret_cast<uint8_t*>(ConfigData.get());
  // Values inside their ranges, and reserved bytes of any value.
  ConfigData->FullScreen = 1;
  ConfigData->MessageSpeed = 4;
  ConfigData->BgmVolume = 100;
  ConfigData->Reserved3 = 0xAB;
  ConfigData->Reserved16 = 0xCD;
  ConfigData->LastLoadPage = 5;
  for (size_t i = 26; i < sizeof(ConfigBlock); ++i) raw[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> before(raw, raw + sizeof(ConfigBlock));
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(fs::file_size(file()), 61460u);
  EXPECT_EQ(ReadFile(file()), before);
  FreeConfig();
  LoadConfig();
  raw = reinterpret_cast<uint8_t*>(ConfigData.get());
  EXPECT_EQ(std::vector<uint8_t>(raw, raw + sizeof(ConfigBlock)), before);
}

TEST_F(ConfigTest, ShortFileReplacesOnlyItsBytesAndLongFileIsCut) {
  WriteFile(file(), {1, 0, 1});  // full screen, speed 0, skip every message
  LoadConfig();
  EXPECT_EQ(ConfigData->FullScreen, 1);
  EXPECT_EQ(ConfigData->MessageSpeed, 0);
  EXPECT_EQ(ConfigData->SkipMode, 1);
  EXPECT_EQ(ConfigData->BgmVolume, 50);
  EXPECT_EQ(ConfigData->AutoWait, 2);

  std::vector<uint8_t> longer(61460 + 100, 1);
  WriteFile(file(), longer);
  FreeConfig();
  LoadConfig();
  EXPECT_EQ(ConfigData->ReservedTail[255], 1);
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(fs::file_size(file()), 61460u);
}

TEST_F(ConfigTest, DamagedValuesComeBackIntoRange) {
  std::vector<uint8_t> bytes(61460, 0xFF);
  WriteFile(file(), bytes);
  LoadConfig();
  const ConfigBlock& c = *ConfigData;
  EXPECT_EQ(c.FullScreen, 1);
  EXPECT_EQ(c.MessageSpeed, 4);
  EXPECT_EQ(c.SkipMode, 1);
  EXPECT_EQ(c.BgmVolume, 100);
  EXPECT_EQ(c.SeVolume, 100);
  for (uint8_t v : c.VoiceVolumes) EXPECT_EQ(v, 100);
  EXPECT_EQ(c.EffectSkip, 1);
  EXPECT_EQ(c.BgmOff, 1);
  EXPECT_EQ(c.SeOff, 1);
  EXPECT_EQ(c.VoiceOff, 1);
  EXPECT_EQ(c.AutoWait, 2);
  EXPECT_EQ(c.LastSavePage, 5);
  EXPECT_EQ(c.LastLoadPage, 5);
  // Flags and reserved bytes are data, kept as they are.
  EXPECT_EQ(c.Reserved3, 0xFF);
  EXPECT_EQ(c.RouteFlags[0], 0xFF);
  EXPECT_EQ(c.ReadFlags[59999], 0xFF);
}

TEST_F(ConfigTest, MessageIdsPastTheFlagsReadUnreadAndAreNeverWritten) {
  LoadConfig();
  ConfigData->ReservedTail[0] = 0x55;
  ConfigData->SetReadFlag(59999);
  ConfigData->SetReadFlag(60000);
  ConfigData->SetReadFlag(0xFFFFFFFFu);
  EXPECT_EQ(ConfigData->ReadFlag(59999), 1);
  EXPECT_EQ(ConfigData->ReadFlag(60000), 0);
  EXPECT_EQ(ConfigData->ReadFlag(0xFFFFFFFFu), 0);
  EXPECT_EQ(ConfigData->ReservedTail[0], 0x55);
}

TEST_F(ConfigTest, FailedSaveKeepsTheOldFile) {
  LoadConfig();
  ConfigData->MessageSpeed = 3;
  ASSERT_TRUE(SaveConfig());
  const std::vector<uint8_t> old = ReadFile(file());
  // The temporary file cannot be made: nothing of the old file may be lost.
  fs::create_directory(folder / "save" / "Config.dat.tmp");
  ConfigData->MessageSpeed = 1;
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(ReadFile(file()), old);
  // No save folder: nothing is written, the block stays in memory.
  fs::remove_all(folder / "save");
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(ConfigData->MessageSpeed, 1);
}

TEST_F(ConfigTest, SaveCutShortByACrashLeavesTheOldFileInUse) {
  LoadConfig();
  ConfigData->MessageSpeed = 3;
  ConfigData->ReadFlags[100] = 1;
  ASSERT_TRUE(SaveConfig());
  // A crash mid-write leaves only a part of the temporary file behind.
  WriteFile(folder / "save" / "Config.dat.tmp", std::vector<uint8_t>(1000, 0xEE));
  FreeConfig();
  LoadConfig();
  EXPECT_EQ(ConfigData->MessageSpeed, 3);
  EXPECT_EQ(ConfigData->ReadFlags[100], 1);
  ConfigData->MessageSpeed = 1;
  ASSERT_TRUE(SaveConfig());
  EXPECT_FALSE(fs::exists(folder / "save" / "Config.dat.tmp"));
  EXPECT_EQ(ReadFile(file())[1], 1);
}

TEST_F(ConfigTest, AFolderInPlaceOfTheFileGivesTheDefaults) {
  fs::create_directory(file());
  WriteFile(file() / "inner", {1});
  LoadConfig();
  EXPECT_EQ(ConfigData->MessageSpeed, 2);
  EXPECT_FALSE(SaveConfig());
  EXPECT_TRUE(fs::is_regular_file(file() / "inner"));
}

TEST_F(ConfigTest, SecondProgramUsesItsOwnFileAndLayout) {
  WriteFile(file("Config.dat"), std::vector<uint8_t>(61460, 1));
  SetEngineValues(SecondProgramEngineValues());
  std::vector<uint8_t> image(60798, 0);
  image[0] = 1;
  image[0x1C6 + 87] = 1;   // last seen-picture byte of the second program
  image[0x21E] = 1;        // read flag of message 0
  image[0x21E + 59999] = 1;
  image[0xEC7E + 255] = 9;  // last reserved byte
  WriteFile(file("Config2.dat"), image);
  LoadConfig();
  EXPECT_EQ(ConfigData->FullScreen, 1);
  EXPECT_EQ(ConfigData->MessageSpeed, 0);  // not read from Config.dat
  EXPECT_EQ(ConfigData->CgSeenFlags[87], 1);
  EXPECT_EQ(ConfigData->CgSeenFlags[88], 0);
  EXPECT_EQ(ConfigData->ReadFlag(0), 1);
  EXPECT_EQ(ConfigData->ReadFlag(59999), 1);
  EXPECT_EQ(ConfigData->ReservedTail[255], 9);
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(ReadFile(file("Config2.dat")), image);
  EXPECT_EQ(ReadFile(file("Config.dat")), std::vector<uint8_t>(61460, 1));
}

}  // namespace
