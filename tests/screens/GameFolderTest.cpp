// Each program started on the sample game in game folders a player may have: named after
// a character whose second byte is the backslash code, holding pipes where files should
// be, a read-only configuration, or a link planted where the configuration is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::SampleGameOptions;
using testing_support::Session;
using testing_support::SessionOptions;
using testing_support::TempGameFolder;
using testing_support::WriteFile;

// The names by which the two programs' game folders differ: the picture folder, the packed scripts
// beside it, and the configuration inside "save". The tests join them to a game folder, so the
// same checks run for both programs.
struct ProgramRun {
  Program program;
  const char* system;
  const char* scripts;
  const char* config;
};
const ProgramRun kRuns[] = {
    {Program::First, "system", "script.dat", "Config.dat"},
    {Program::Second, "system2", "script2.dat", "Config2.dat"},
};

// The sample game written into `folder` by the session, then `change` run on it.
SessionOptions SampleIn(const ProgramRun& run, const fs::path& folder,
                        std::function<void(const fs::path&)> change = {}) {
  // The options already carry a BeforeStart that writes the sample. It is kept and called first,
  // so that `change` finds the finished folder and can replace files in it.
  SessionOptions options = SampleGameOptions(run.program);
  options.Folder = folder;
  auto write = options.BeforeStart;
  // Both functions are captured by value because the session calls this after SampleIn has
  // returned.
  options.BeforeStart = [write, change](platform::HeadlessBackend& backend, const fs::path& game) {
    write(backend, game);
    // An empty std::function throws when called, and the default argument is empty.
    if (change) change(game);
  };
  return options;
}

// One tick must be enough to end the program. A failed ASSERT here leaves only this helper, so the
// calling test goes on. Callers close inside the session's block and read the saved files after
// it, when the session is destroyed too.
void Close(Session& s) {
  s.RequestClose(platform::BoxResult::Ok);
  s.Tick(1);
  ASSERT_FALSE(s.Running());
}

TEST(GameFolder, FolderNamedAfterACharacterEndingInTheBackslashCode) {
  // In Shift-JIS these are the bytes 95 5C and 83 5C, and 5C is also the backslash. Code that
  // splits a path byte by byte would cut the folder name in half and find none of the files below.
  for (const char* name : {"表", "ソ"}) {
    for (const ProgramRun& run : kRuns) {
      SCOPED_TRACE(std::string(name) + " " + run.system);
      const fs::path root = TempGameFolder::MakeTempFolder("ostrel-folder");
      const fs::path folder = root / name;
      {
        Session s(GameValuesOf(run.program), SampleIn(run, folder));
        ASSERT_TRUE(s.Started());
        EXPECT_TRUE(fs::is_directory(folder / "save"));

        // Four seconds in, the window shows the caution picture as it is on disk.
        const uint32_t t0 = s.Now();
        // The wait is measured on the session's own clock from t0, not in real time.
        ASSERT_TRUE(s.TickUntil([&] { return s.Now() - t0 >= 4000; }));
        std::unique_ptr<ImageHandle> caution;
        // The path is given with a backslash, so the lookup has to accept a real separator as well
        // as the 5C inside the folder name. A result of 0 means that the picture was loaded.
        ASSERT_EQ(LoadPicture(caution, (std::string(run.system) + "\\caution.bmp").c_str()), 0);
        // Guards against an empty comparison: a black picture would match a black window at every
        // point.
        bool anyLit = false;
        for (auto [x, y] : {std::pair{400, 140}, {60, 60}, {300, 240}, {799, 599}}) {
          const uint32_t pixel = *caution->GetSurface()->PixelAt(x, y) & 0xFFFFFF;
          anyLit = anyLit || pixel != 0;
          EXPECT_EQ(s.WindowPixel(x, y) & 0xFFFFFF, pixel) << x << "," << y;
        }
        EXPECT_TRUE(anyLit) << "the picture shows something";

        // The packed script and the title music open.
        ASSERT_NE(TheScenario->LoadScript("start.s"), nullptr);
        EXPECT_GT(TheScenario->ScriptSize, 0);
        ReplaceBgm("m02.ogg", false, 50, true);
        ASSERT_NE(CurrentBgm, nullptr);
        EXPECT_TRUE(CurrentBgm->Source()->IsOpen());
        // A box with any other caption, such as a complaint about a file, fails the test and
        // prints its text.
        for (const auto& box : s.Boxes()) EXPECT_EQ(box.caption, "CreateFont") << box.text;

        // The default is 2, so a 4 in the saved file can only come from this session.
        ConfigData->MessageSpeed = 4;
        Close(s);
      }
      // The settings were kept in the folder's own save folder.
      const std::vector<uint8_t> saved = ReadFile(folder / "save" / run.config);
      // Checked with ASSERT because a missing or short file would make the index below run past
      // the end.
      ASSERT_EQ(saved.size(), ConfigBlock::FileSize(run.program == Program::First ? ConfigFormat::First
                                                                                  : ConfigFormat::Second));
      EXPECT_EQ(saved[1], 4);
      fs::remove_all(root);
    }
  }
}

TEST(GameFolder, PipesInPlaceOfThePictureTheScriptsAndTheConfigurationDoNotHang) {
  for (const ProgramRun& run : kRuns) {
    SCOPED_TRACE(run.system);
    const fs::path root = TempGameFolder::MakeTempFolder("ostrel-pipes");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. Reaching the end of the test is therefore itself part of the check.
    auto plant = [&run](const fs::path& game) {
      fs::create_directories(game / "save");
      for (const fs::path& p : {game / run.system / "caution.bmp", game / run.scripts, game / "save" / run.config}) {
        // mkfifo fails if the name exists, so the sample's file goes first. Removing a file that
        // is not there is no error.
        fs::remove(p);
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p;
      }
    };
    {
      Session s(GameValuesOf(run.program), SampleIn(run, root, plant));
      ASSERT_TRUE(s.Started());
      // The missing picture leaves the caution black; its timing runs as usual.
      const uint32_t t0 = s.Now();
      ASSERT_TRUE(s.TickUntil([&] { return s.Now() - t0 >= 4000; }));
      EXPECT_EQ(s.WindowPixel(400, 140) & 0xFFFFFF, 0u);
      ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeTitle; }));
      // The result is ignored; the size of 0 below is what shows that nothing was read from the
      // pipe.
      TheScenario->LoadScript("start.s");
      EXPECT_EQ(TheScenario->ScriptSize, 0) << "no script was found";
      EXPECT_EQ(ConfigData->MessageSpeed, 2) << "the defaults";
      Close(s);
    }
    // Saving at the close neither replaced the pipe with a regular file nor removed it.
    EXPECT_EQ(fs::status(root / "save" / run.config).type(), fs::file_type::fifo);
    fs::remove_all(root);
  }
}

TEST(GameFolder, ReadOnlyConfigurationIsUnchangedAfterASession) {
  for (const ProgramRun& run : kRuns) {
    SCOPED_TRACE(run.system);
    const fs::path root = TempGameFolder::MakeTempFolder("ostrel-readonly");
    const fs::path file = root / "save" / run.config;
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // A zeroed configuration in the program's own size, with two values set that the session must
    // read back, which shows that the file was loaded and not passed over for the defaults.
    std::vector<uint8_t> bytes(run.program == Program::First ? 61460 : 60798, 0);
    bytes[1] = 3;   // text speed
    bytes[4] = 80;  // music volume
    auto plant = [&](const fs::path&) {
      WriteFile(file, bytes);
      // Set after the bytes are written, since the file refuses writing from then on.
      fs::permissions(file, readOnly);
    };
    {
      Session s(GameValuesOf(run.program), SampleIn(run, root, plant));
      ASSERT_TRUE(s.Started());
      EXPECT_EQ(ConfigData->MessageSpeed, 3);
      EXPECT_EQ(ConfigData->BgmVolume, 80);
      // Without a change, equal bytes at the end could also come from a rewrite with the same
      // content.
      s.AltEnter();  // a setting changes during play
      s.PressKey(platform::KeyControl);
      ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeTitle; }));
      EXPECT_EQ(ConfigData->FullScreen, 1);
      Close(s);
    }
    // Bytes and permissions are both compared: a save that renames a new file over this one needs
    // write access only to the folder, and would get past the read-only mode.
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "save"), fs::directory_iterator{}), 1)
        << "no temporary file is left";
    fs::remove_all(root);
  }
}

TEST(GameFolder, LinkPlantedAtTheTemporaryNameLeavesItsTargetUntouched) {
  for (const ProgramRun& run : kRuns) {
    SCOPED_TRACE(run.system);
    const fs::path root = TempGameFolder::MakeTempFolder("ostrel-link");
    const fs::path game = root / "game";
    // A recognisable content outside the game folder. A save that opened the temporary name and
    // followed the link would overwrite these 1000 bytes.
    const std::vector<uint8_t> precious(1000, 0x5A);
    WriteFile(root / "precious.txt", precious);
    auto plant = [&](const fs::path& folder) {
      fs::create_directories(folder / "save");
      fs::create_symlink(root / "precious.txt", folder / "save" / (std::string(run.config) + ".tmp"));
    };
    {
      Session s(GameValuesOf(run.program), SampleIn(run, game, plant));
      ASSERT_TRUE(s.Started());
      // Differs from the default of 2, so byte 1 below tells a real save from an untouched
      // setting.
      ConfigData->MessageSpeed = 0;
      Close(s);
    }
    EXPECT_EQ(ReadFile(root / "precious.txt"), precious);
    // The link must not stop the save either: the configuration still arrives under its proper
    // name.
    const std::vector<uint8_t> saved = ReadFile(game / "save" / run.config);
    ASSERT_GT(saved.size(), 1u);
    EXPECT_EQ(saved[1], 0);
    fs::remove_all(root);
  }
}

}  // namespace
