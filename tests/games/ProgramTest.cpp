/*
 * Runs the two programs from start to exit on a headless backend and checks the window, message
 * boxes, back buffer, saved files and global objects. A Session starts a program, and the tests
 * then set globals such as TheApp->AppMode or send input, let Tick or Pump handle it, and read the
 * outcome. The globals exist only while a program runs, so they may be used only after a Session
 * has started and before its program ends. Time is read from the session's clock, which lets tests
 * check exact sleeps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/Mouse.h"
#include "engine/core/Keyboard.h"
#include "engine/files/DataFolders.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/StoredVolumes.h"
#include "scenario/Scenario.h"
#include "scenario/content/GameContent.h"
#include "games/WinMain.h"
#include "games/WndProc.h"
#include "platform/Text.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"

namespace {
namespace fs = std::filesystem;
using platform::BoxResult;
using platform::HeadlessBackend;
using testing_support::Session;
using testing_support::SessionOptions;

// Kept in Shift-JIS because the box text is compared in that encoding.
const std::string kQuitQuestion = platform::Utf8ToSjis("終了します、よろしいですか？");

TEST(Program, OpensItsCentredWindowAndSaveFolder) {
  struct Case {
    Program game;
    const char* title;
  };
  for (const Case c : {Case{Program::First, "Vellmora Zeq"}, Case{Program::Second, "Orvandel"}}) {
    SCOPED_TRACE(c.title);
    Session s(GameValuesOf(c.game));
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(s.Backend().Title(), c.title);
    EXPECT_EQ(s.Backend().ClientWidth(), 800);
    EXPECT_EQ(s.Backend().ClientHeight(), 600);
    platform::Rect r = s.Backend().WindowScreenRect();
    // The size comes from the rectangle itself rather than from 800 by 600, so the check holds
    // whatever frame the rectangle includes.
    EXPECT_EQ(r.left, (HeadlessBackend::kDesktopWidth - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (HeadlessBackend::kDesktopHeight - (r.bottom - r.top)) / 2);
    EXPECT_TRUE(fs::is_directory(s.Folder() / "save"));
    EXPECT_EQ(TheApp->AppMode, ModeCaution);
    // Tick returns how many frames really ran, which is fewer than asked when the window is
    // inactive or the program has ended.
    EXPECT_EQ(s.Tick(2), 2);
  }
}

TEST(Program, OpeningNoticesLeadToTheTitle) {
  Session s(GameValuesOf(Program::Second));
  s.PressKey(platform::KeyControl);  // skips every fade and hold
  EXPECT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeTitle; }, 40));
  // A box captioned CreateFont may come up first; any other caption on the first box fails the
  // test.
  EXPECT_TRUE(s.Boxes().empty() || s.Boxes()[0].caption == "CreateFont");
}

TEST(Program, StartAppliesTheConfigurationFile) {
  SessionOptions o;
  // The file has to be in the save folder before the program starts, since the settings are read
  // during the start.
  o.BeforeStart = [](HeadlessBackend&, const fs::path& folder) {
    std::vector<uint8_t> bytes(61460, 0);
    bytes[4] = 30;   // music volume
    bytes[5] = 70;   // effect volume: stored by the screens when they play, not here
    bytes[18] = 1;   // effects skipped
    testing_support::WriteFile(folder / "save" / "Config.dat", bytes);
  };
  Session s(GameValuesOf(Program::First), o);
  ASSERT_NE(TheScenario, nullptr);
  EXPECT_EQ(TheScenario->SkipEffects, 1);
  EXPECT_EQ(BgmMasterVolume.load(), 30);
  // Still 50 although the file says 70, while the music volume above was taken over at once.
  EXPECT_EQ(SeStoredVolume.load(), 50);
  EXPECT_EQ(VoiceStoredVolume.load(), 50);
  EXPECT_NE(s.Audio(), nullptr) << "the sound device opened on the test's output";
}

TEST(Program, MessageModeSkipsItsSleepOnlyOnAReadMessageInSkipMode) {
  Session s(GameValuesOf(Program::First));
  TheApp->AppMode = ModeMessage;
  // Measures the sleep of one frame by the session's clock: 1 when the frame sleeps, 0 when it
  // skips the sleep.
  auto frameTime = [&] {
    uint32_t t = s.Now();
    s.Tick(1);
    return s.Now() - t;
  };
  TheScenario->SkipActive = 1;
  TheScenario->MessageId = 5;
  EXPECT_EQ(frameTime(), 1u);
  // With skip mode already on, marking message 5 as read is the one change that takes the frame
  // time from 1 to 0.
  ConfigData->SetReadFlag(5);
  EXPECT_EQ(frameTime(), 0u);
  TheScenario->MessageId = 60000;  // past the flags: unread
  EXPECT_EQ(frameTime(), 1u);
  TheScenario->SkipActive = 0;
  // Message 5 is still marked as read, so only the cleared SkipActive brings the sleep back.
  TheScenario->MessageId = 5;
  EXPECT_EQ(frameTime(), 1u);
}

TEST(Program, CloseAsksAndCancelKeepsRunning) {
  Session s(GameValuesOf(Program::Second));
  s.RequestClose(BoxResult::Cancel);
  s.Tick(1);
  ASSERT_EQ(s.Boxes().size(), 1u);
  EXPECT_EQ(s.Boxes()[0].text, kQuitQuestion);
  EXPECT_EQ(s.Boxes()[0].caption, "Orvandel");
  EXPECT_EQ(s.Boxes()[0].buttons, platform::BoxButtons::OkCancel);
  EXPECT_EQ(s.Boxes()[0].icon, platform::BoxIcon::Question);
  EXPECT_TRUE(s.Running());
  EXPECT_EQ(s.Tick(1), 1);

  // Alt+F4 asks the same question; OK saves the configuration and ends with 0.
  ConfigData->MessageSpeed = 4;
  // The answer is scripted before the key, because the box opens and is answered within the
  // following tick.
  s.Backend().ScriptBoxAnswer(BoxResult::Ok);
  s.Backend().PressSysKey(platform::KeyF4);
  s.Tick(1);
  EXPECT_EQ(s.Boxes().size(), 2u);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.ExitCode(), 0);
  // Ending the program clears the globals while the Session object still exists, so nothing below
  // may go through them.
  EXPECT_EQ(TheApp, nullptr);
  EXPECT_EQ(TheScenario, nullptr);
  EXPECT_EQ(TheMouse, nullptr);
  EXPECT_EQ(BackBuffer, nullptr);
  auto bytes = testing_support::ReadFile(s.SavePath("Config2.dat"));
  ASSERT_EQ(bytes.size(), 60798u);
  // Byte 1 holds the message speed set above, which shows that the change made in memory reached
  // the file.
  EXPECT_EQ(bytes[1], 4);
  // The second program writes Config2.dat and must leave the first program's file name alone.
  EXPECT_FALSE(fs::exists(s.SavePath("Config.dat")));
}

TEST(Program, AltEnterSwitchesAndTheNextStartOpensInTheSavedMode) {
  // The folder is made outside the sessions so that the configuration file outlives each of them.
  // The blocks below end one Session before the next one starts on the same folder.
  const fs::path folder = testing_support::TempGameFolder::MakeTempFolder("ostrel-program");
  SessionOptions keep;
  keep.Folder = folder;
  {
    Session s(GameValuesOf(Program::First), keep);
    s.AltEnter();
    s.Tick(1);
    EXPECT_TRUE(s.Backend().FullScreen());
    EXPECT_EQ(ConfigData->FullScreen, 1);
    EXPECT_EQ(TheDisplayMode->IsFullScreen, 1);
    s.RequestClose(BoxResult::Ok);
    s.Tick(1);
    ASSERT_FALSE(s.Running());
  }
  {
    Session s(GameValuesOf(Program::First), keep);
    EXPECT_TRUE(s.Backend().FullScreen());
    s.AltEnter();
    s.Tick(1);
    EXPECT_FALSE(s.Backend().FullScreen());
    EXPECT_EQ(ConfigData->FullScreen, 0);
  }
  {
    // The session before this one was never closed through the quit question, so its windowed
    // setting must have reached the file by the time that Session was destroyed.
    Session s(GameValuesOf(Program::First), keep);
    EXPECT_FALSE(s.Backend().FullScreen());
  }
  fs::remove_all(folder);
}

TEST(Program, AltEnterDuringTheMovieDoesNothing) {
  Session s(GameValuesOf(Program::First));
  TheApp->AppMode = ModeMovie;
  s.AltEnter();
  s.Tick(1);
  EXPECT_FALSE(s.Backend().FullScreen());
  EXPECT_EQ(ConfigData->FullScreen, 0);
  // The count rules out a switch to full screen and straight back, which the two checks above
  // would not notice.
  EXPECT_EQ(s.Backend().FullScreenSwitches(), 0);
}

TEST(Program, AltEnterInTheConfigurationScreenRedrawsTheDisplayButtons) {
  Session s(GameValuesOf(Program::First));
  TheApp->AppMode = ModeConfig;
  // The parts picture: each cell a colour of its own.
  auto parts = MakePicture(800, 200);
  struct Cell {
    Rect r;
    uint32_t colour;
  };
  // The first pair of cells is expected in window mode and the second in full screen. Within each
  // pair the first cell goes to x = 530 and the second to x = 651.
  const Cell cells[] = {{{502, 142, 622, 172}, 0x111111}, {{123, 142, 242, 172}, 0x222222},
                        {{2, 142, 122, 172}, 0x333333},   {{623, 142, 742, 172}, 0x444444}};
  for (const Cell& c : cells) parts->GetSurface()->Fill(c.colour, &c.r);
  // The move leaves parts empty, so the cells have to be filled before this line.
  FrameTable->Frame[22] = std::move(parts);
  auto at = [&s](int x, int y) { return s.BackBufferPixel(x, y) & 0xFFFFFF; };

  s.AltEnter();  // to full screen
  s.Pump();
  EXPECT_EQ(at(530, 142), 0x333333u);
  // This is the last pixel of the button: the cell spans 623 to 742, 119 columns, so its last
  // column is 651 + 118, and 30 rows from 142 end at 171.
  EXPECT_EQ(at(651 + 118, 171), 0x444444u);
  EXPECT_EQ(ConfigData->FullScreen, 1);
  s.AltEnter();  // back to the window
  s.Pump();
  EXPECT_EQ(at(530 + 119, 171), 0x111111u);
  EXPECT_EQ(at(651, 142), 0x222222u);
  EXPECT_EQ(ConfigData->FullScreen, 0);
  EXPECT_FALSE(s.Backend().FullScreen());

  // Without the parts picture only the switch happens.
  FrameTable->Frame[22].reset();
  s.AltEnter();
  s.Pump();
  EXPECT_EQ(ConfigData->FullScreen, 1);
  // The window-mode colour is still there although the mode is now full screen, so the buttons
  // were not redrawn.
  EXPECT_EQ(at(530, 142), 0x111111u);
}

TEST(Program, InactiveWindowRunsNoFramesExceptInTheClosingSequences) {
  Session s(GameValuesOf(Program::First));
  s.Backend().SetActive(0);
  EXPECT_EQ(s.Tick(5), 0);
  EXPECT_EQ(AppActive, 0u);
  // 2 has to count as active just as 1 does; a test for equality with 1 would leave the program
  // stopped.
  s.Backend().SetActive(2);  // activated by a click
  EXPECT_EQ(s.Tick(2), 2);
  for (uint8_t mode : {uint8_t{ModeCredits1}, uint8_t{ModeCredits2}, uint8_t{ModeCredits3}}) {
    // The mode is set before the window is deactivated, because it decides whether AppActive is
    // cleared. In the three credits modes it stays 1 and the frames go on.
    TheApp->AppMode = mode;
    s.Backend().SetActive(0);
    EXPECT_EQ(s.Tick(3), 3) << int(mode);
    EXPECT_EQ(AppActive, 1u);
  }
  TheApp->AppMode = ModeStartMenu;
  s.Backend().SetActive(0);
  EXPECT_EQ(s.Tick(3), 0);
}

TEST(Program, PaintCopiesTheBackBufferExceptDuringTheMovie) {
  Session s(GameValuesOf(Program::First));
  // Right and bottom are exclusive, so (29, 39) is the last filled pixel and (30, 40) stays black.
  const Rect area{10, 20, 30, 40};
  BackBuffer->GetSurface()->Fill(0x00ABCDEF, &area);
  s.Tick(1);
  EXPECT_EQ(s.WindowPixel(10, 20) & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(s.WindowPixel(29, 39) & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(s.WindowPixel(30, 40) & 0xFFFFFF, 0u);

  TheApp->AppMode = ModeMovie;
  BackBuffer->GetSurface()->Fill(0x00123456, &area);
  // A paint is asked for explicitly, so the old colour below shows that the movie mode held back
  // the copy, not that no paint was due.
  s.Backend().Invalidate(area);
  s.Tick(1);
  EXPECT_EQ(s.WindowPixel(10, 20) & 0xFFFFFF, 0xABCDEFu);
}

TEST(Program, ALongRunIsPaintedOnceUnlessEveryPaintIsAsked) {
  Session s(GameValuesOf(Program::Second));
  s.EnterMode(ModeNone);
  const size_t before = s.Paints().size();
  const uint32_t t0 = s.Now();
  const Rect corner{0, 0, 4, 4};
  BackBuffer->GetSurface()->Fill(0x00ABCDEF, &corner);
  EXPECT_EQ(s.Tick(500), 500);
  // Each frame in this mode moves the clock by 8, so 500 frames take 4000.
  EXPECT_EQ(s.Now() - t0, 500u * 8);
  ASSERT_EQ(s.Paints().size(), before + 1);
  // By default a paint is recorded without its pixels; WindowPixel still shows what was copied.
  EXPECT_TRUE(s.Paints().back().pixels.empty());
  EXPECT_EQ(s.WindowPixel(3, 3) & 0xFFFFFF, 0xABCDEFu);

  s.KeepPaintPixels(2);
  EXPECT_EQ(s.Tick(5), 5);
  // One paint from the long run and five from these ticks make six, at indexes before to before +
  // 5. Only the last two keep their pixels, so before + 3 is already empty.
  ASSERT_EQ(s.Paints().size(), before + 6);
  EXPECT_TRUE(s.Paints()[before + 3].pixels.empty());
  EXPECT_EQ(s.Paints()[before + 4].PixelAt(3, 3) & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(s.Paints()[before + 5].pixels.size(), 800u * 600u);
}

TEST(Program, SecondStartRaisesTheRunningWindowOnlyWhenTheTitleMatches) {
  Session s(GameValuesOf(Program::First));
  {
    // Plays the part of a second start while the session's program is still running.
    HeadlessBackend other;
    EXPECT_FALSE(TakeInstance(other, GameValuesOf(Program::First)));
    EXPECT_EQ(s.Backend().RaiseCount(), 1);
    EXPECT_FALSE(TakeInstance(other, GameValuesOf(Program::Second)));
    // The start is refused again, but the count stays at 1 because no running window has the
    // second program's title.
    EXPECT_EQ(s.Backend().RaiseCount(), 1);
  }
  EXPECT_TRUE(s.Running());
  EXPECT_EQ(s.Tick(1), 1);
}

TEST(Program, SessionsRepeatInOneProcess) {
  for (int i = 0; i < 4; ++i) {
    // The programs alternate (First, Second, First, Second), so state left behind by one would
    // show up in the start of the other.
    Session s(GameValuesOf(i % 2 ? Program::Second : Program::First));
    ASSERT_TRUE(s.Started()) << i;
    EXPECT_NE(TheGameContent, nullptr) << "read at start, even without a content file";
    EXPECT_EQ(s.Tick(3), 3);
  }
  // Checked after the loop, when the last Session has been destroyed; each global must have been
  // released and set back to null.
  EXPECT_EQ(TheApp, nullptr);
  EXPECT_EQ(TheScenario, nullptr);
  EXPECT_EQ(ConfigData, nullptr);
  EXPECT_EQ(FrameTable, nullptr);
  EXPECT_EQ(BackBuffer, nullptr);
  EXPECT_EQ(TheFont, nullptr);
  EXPECT_EQ(TheDataFolders, nullptr);
  EXPECT_EQ(TheDisplayMode, nullptr);
  EXPECT_EQ(TheKeyboard, nullptr);
  EXPECT_EQ(TheGameContent, nullptr);
  // The sound device object itself is reached through a function and remains, so its inner device
  // is checked instead.
  EXPECT_EQ(TheSoundDevice().Device(), nullptr);
}

}  // namespace
