#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <numeric>

#include "engine/core/ConfigData.h"
#include "platform/Files.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"

namespace {
namespace fs = std::filesystem;

// Files larger than the limit cannot be written while it lives (as on a full disk).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = SIG_DFL;
};

// Runs the step in a child process that, when the tests run privileged, first drops to
// an unprivileged user, so that permission bits hold for it; the step's result must be 0.
void RunUnprivileged(const fs::path& folder, const std::function<int()>& step) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0) {
      std::error_code ec;
      for (fs::path p = folder; p.has_relative_path() && p != fs::temp_directory_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::all, ec);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    }
    ::_exit(step());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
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
  std::vector<std::string> SaveFolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "save")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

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
  const auto image = c.FileImage();
  ASSERT_EQ(image.size(), 61460u);
  EXPECT_EQ(std::accumulate(image.begin() + 26, image.end(), 0), 0) << "flags and the tail start clear";
}

TEST_F(ConfigTest, ResetLeavesByteSixteenAlone) {
  ResetConfig();
  ConfigData->Reserved16 = 7;
  ConfigData->ReadFlags()[5] = 1;
  ResetConfig();
  EXPECT_EQ(ConfigData->Reserved16, 7);
  EXPECT_EQ(ConfigData->ReadFlags()[5], 0);
}

TEST_F(ConfigTest, SaveThenLoadGivesBackEveryByte) {
  LoadConfig();
  auto image = ConfigData->FileImage();
  // Values inside their ranges, and reserved bytes of any value.
  ConfigData->FullScreen = 1;
  ConfigData->MessageSpeed = 4;
  ConfigData->BgmVolume = 100;
  ConfigData->Reserved3 = 0xAB;
  ConfigData->Reserved16 = 0xCD;
  ConfigData->LastLoadPage = 5;
  for (size_t i = 26; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> before(image.begin(), image.end());
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(fs::file_size(file()), 61460u);
  EXPECT_EQ(ReadFile(file()), before);
  FreeConfig();
  LoadConfig();
  image = ConfigData->FileImage();
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.end()), before);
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
  EXPECT_EQ(ConfigData->ReservedTail()[255], 1);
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
  EXPECT_EQ(c.ReadFlags()[59999], 0xFF);
}

TEST_F(ConfigTest, MessageIdsPastTheFlagsReadUnreadAndAreNeverWritten) {
  LoadConfig();
  ConfigData->ReservedTail()[0] = 0x55;
  ConfigData->SetReadFlag(59999);
  ConfigData->SetReadFlag(60000);
  ConfigData->SetReadFlag(0xFFFFFFFFu);
  EXPECT_EQ(ConfigData->ReadFlag(59999), 1);
  EXPECT_EQ(ConfigData->ReadFlag(60000), 0);
  EXPECT_EQ(ConfigData->ReadFlag(0xFFFFFFFFu), 0);
  EXPECT_EQ(ConfigData->ReservedTail()[0], 0x55);
}

TEST_F(ConfigTest, FailedSaveKeepsTheOldFile) {
  LoadConfig();
  ConfigData->MessageSpeed = 3;
  ASSERT_TRUE(SaveConfig());
  const std::vector<uint8_t> old = ReadFile(file());
  {
    // The disk fills up mid-write: nothing of the old file may be lost, and the
    // temporary file goes.
    FileSizeLimit limit(1000);
    ConfigData->MessageSpeed = 1;
    EXPECT_FALSE(SaveConfig());
  }
  EXPECT_EQ(ReadFile(file()), old);
  EXPECT_EQ(SaveFolderEntries(), std::vector<std::string>{"Config.dat"});
  // No save folder: nothing is written, the block stays in memory.
  fs::remove_all(folder / "save");
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(ConfigData->MessageSpeed, 1);
}

TEST_F(ConfigTest, SaveCutShortByACrashLeavesTheOldFileInUse) {
  LoadConfig();
  ConfigData->MessageSpeed = 3;
  ConfigData->ReadFlags()[100] = 1;
  ASSERT_TRUE(SaveConfig());
  // A crash mid-write leaves only a part of a temporary file behind.
  const fs::path partial = folder / "save" / "Config.dat.0badf00d.tmp";
  WriteFile(partial, std::vector<uint8_t>(1000, 0xEE));
  FreeConfig();
  LoadConfig();
  EXPECT_EQ(ConfigData->MessageSpeed, 3);
  EXPECT_EQ(ConfigData->ReadFlags()[100], 1);
  ConfigData->MessageSpeed = 1;
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(ReadFile(file())[1], 1);
  EXPECT_EQ(ReadFile(partial), std::vector<uint8_t>(1000, 0xEE));
}

// Links in the game folder are read through, never written through: neither one planted
// at the old fixed temporary name, nor one at the file's own name, nor a linked folder.
TEST_F(ConfigTest, SavingNeverWritesThroughALink) {
  const fs::path outside = game.Outside().parent_path() / (game.Outside().filename().string() + "-outside");
  fs::create_directories(outside);
  const std::vector<uint8_t> precious(300, 0x77);
  WriteFile(outside / "precious", precious);

  fs::create_symlink(outside / "precious", folder / "save" / "Config.dat.tmp");
  LoadConfig();
  ConfigData->MessageSpeed = 4;
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(ReadFile(file())[1], 4);
  EXPECT_EQ(ReadFile(outside / "precious"), precious);
  EXPECT_TRUE(fs::is_symlink(folder / "save" / "Config.dat.tmp"));

  // A link at the file's name is read, and left as it is.
  fs::remove(file());
  WriteFile(outside / "linked", std::vector<uint8_t>{1, 3});
  fs::create_symlink(outside / "linked", file());
  FreeConfig();
  LoadConfig();
  EXPECT_EQ(ConfigData->FullScreen, 1);
  EXPECT_EQ(ConfigData->MessageSpeed, 3);
  EXPECT_FALSE(SaveConfig());
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(ReadFile(outside / "linked"), (std::vector<uint8_t>{1, 3}));

  // A save folder that is a link: nothing is written into the folder it names.
  fs::remove_all(folder / "save");
  fs::create_directory(outside / "saves");
  fs::create_directory_symlink(outside / "saves", folder / "save");
  EXPECT_FALSE(SaveConfig());
  EXPECT_TRUE(fs::is_empty(outside / "saves"));
  fs::remove_all(outside);
}

// A configuration that cannot be read or may not be written stays exactly as it is; the
// session plays on with the defaults (or, read-only, with what it read).
TEST_F(ConfigTest, AFileThatMayNotBeWrittenIsLeftAlone) {
  std::vector<uint8_t> bytes(61460, 0);
  bytes[1] = 4;
  bytes[1204 + 7] = 1;
  WriteFile(file(), bytes);
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  LoadConfig();
  EXPECT_EQ(ConfigData->MessageSpeed, 4);
  EXPECT_EQ(ConfigData->ReadFlag(7), 1);
  ConfigData->MessageSpeed = 0;
  ConfigData->SetReadFlag(8);
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(ReadFile(file()), bytes);
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(SaveFolderEntries(), std::vector<std::string>{"Config.dat"});
}

TEST_F(ConfigTest, AFileThatCannotBeReadIsLeftAlone) {
  std::vector<uint8_t> bytes(61460, 0);
  bytes[1] = 4;
  WriteFile(file(), bytes);
  // Writable, so only the failed read can keep a save from replacing it.
  fs::permissions(file(), fs::perms::owner_write | fs::perms::others_write);
  fs::permissions(folder / "save", fs::perms::all);
  // Run where the permissions hold even for a privileged user.
  RunUnprivileged(folder, [&] {
    LoadConfig();
    if (!ConfigFileKept() || ConfigData->MessageSpeed != 2) return 1;  // the defaults
    ConfigData->MessageSpeed = 0;
    return SaveConfig() ? 2 : 0;
  });
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(file()), bytes);
}

TEST_F(ConfigTest, APipeInPlaceOfTheFileGivesTheDefaultsAndNeverBlocks) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
  LoadConfig();
  EXPECT_EQ(ConfigData->MessageSpeed, 2);
  EXPECT_FALSE(ConfigFileKept());
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(fs::status(file()).type(), fs::file_type::fifo);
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
  EXPECT_EQ(ConfigData->CgSeenFlags().size(), 88u);
  EXPECT_EQ(ConfigData->CgSeenFlag(87), 1);
  EXPECT_EQ(ConfigData->ReadFlag(0), 1);
  EXPECT_EQ(ConfigData->ReadFlag(59999), 1);
  EXPECT_EQ(ConfigData->ReservedTail()[255], 9);
  // The block in memory is the file image: a flag past the second program's pictures
  // does not exist, so setting it changes nothing that a save could drop.
  ConfigData->SetCgSeenFlag(88);
  ConfigData->SetCgSeenFlag(749);
  EXPECT_EQ(ConfigData->CgSeenFlag(88), 0);
  auto held = ConfigData->FileImage();
  EXPECT_EQ(std::vector<uint8_t>(held.begin(), held.end()), image);
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(ReadFile(file("Config2.dat")), image);
  EXPECT_EQ(ReadFile(file("Config.dat")), std::vector<uint8_t>(61460, 1));
  // Every flag set in memory comes back after a save and a load.
  ConfigData->SetCgSeenFlag(10);
  ConfigData->SetReadFlag(12345);
  ConfigData->ReservedTail()[0] = 5;
  held = ConfigData->FileImage();
  const std::vector<uint8_t> before(held.begin(), held.end());
  ASSERT_TRUE(SaveConfig());
  FreeConfig();
  LoadConfig();
  held = ConfigData->FileImage();
  EXPECT_EQ(std::vector<uint8_t>(held.begin(), held.end()), before);
}

}  // namespace
