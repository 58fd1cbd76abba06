// Each program played headless on the sample game as a player does: the configuration
// changed from the title and from the story's message window and saved (the next start
// reads it back), and the in-game menu opened over the story, once back to it and once to
// the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/WindowButtons.h"
#include "screens/ConfigLayout.h"
#include "screens/ConfigScreen.h"
#include "screens/MenuDialog.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/TempGameFolder.h"

namespace {

using testing_support::Session;

struct Player {
  Session& s;
  Program p;

  // The pointer comes to rest on the spot for a frame, then the button goes down.
  void ClickAt(int x, int y) { testing_support::RestAndClick(s, x, y); }
  void ClickOn(const Rect& r) { ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  void ConfigButton(int b) { ClickOn(ConfigLayoutOf(p).ButtonRects[b - 1]); }
  void WindowButton(int b) { ClickOn(kWindowButtonRects[b - 1]); }
  void DragSlider(int slider, int x) {
    const Rect& r = ConfigLayoutOf(p).SliderRects[slider - 1];
    const int y = (r.top + r.bottom) / 2;
    s.Backend().MouseDown(r.left + 10, y, platform::KeyLButton);
    s.Tick(1);
    s.MoveMouse(x, y);
    s.Tick(1);
    s.Backend().MouseUp(x, y, platform::KeyLButton);
    s.Tick(1);
  }
  bool Until(uint8_t mode, int state) {
    return s.TickUntil([=] { return TheApp->AppMode == mode && TheApp->Modes.ScreenState(mode) == state; }, 3000);
  }
  bool UntilTitleWaits() { return Until(ModeTitle, TitleScreen::kInput); }
  bool UntilMessageWaits() {
    return s.TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, 3000);
  }
};

int32_t MusicVolume() {
  int32_t v = 1;
  if (CurrentBgm && CurrentBgm->Buffer()) CurrentBgm->Buffer()->GetVolume(&v);
  return v;
}

TEST(ConfigAndMenuRun, TheConfigurationChangedFromTheTitleAndTheStoryIsSavedAndReadBack) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(p == Program::First ? "first program" : "second program");
    testing_support::TempGameFolder folder;
    testing_support::SessionOptions options = testing_support::SampleGameOptions(p);
    options.Folder = folder.Path();
    options.FrameCost = 16;  // frames take time, so the story's first transition ends
    const std::filesystem::path saved = folder.Path() / "save" / (p == Program::First ? "Config.dat" : "Config2.dat");
    {
      Session s(GameValuesOf(p), options);
      ASSERT_TRUE(s.Started());
      Player player{s, p};
      ASSERT_TRUE(player.UntilTitleWaits());

      // From the title: the fastest text, and the music down to 40 while it plays.
      player.ClickOn(TitleLayoutOf(p).ItemRects[TitleScreen::kConfig - 1]);
      ASSERT_TRUE(player.Until(ModeConfig, ConfigScreen::kInput));
      player.ConfigButton(ConfigScreen::kSpeedLast);
      {
        // The sample's sheet holds the selected look where the screen takes it, and it
        // differs from the base's normal look.
        const Rect& b = ConfigLayoutOf(p).ButtonRects[ConfigScreen::kSpeedLast - 1];
        const Rect cell = ConfigCellOf(b, ConfigLook::Selected);
        const int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        EXPECT_EQ(s.BackBufferPixel(x, y) & 0xFFFFFF,
                  *FrameAt(ConfigScreen::kButtonSlot)->GetSurface()->PixelAt(cell.left + x - b.left, y) & 0xFFFFFF);
        EXPECT_NE(s.BackBufferPixel(x, y) & 0xFFFFFF,
                  *FrameAt(ConfigScreen::kCleanSlot)->GetSurface()->PixelAt(x, y) & 0xFFFFFF);
      }
      player.DragSlider(ConfigScreen::kMusicSlider, 285);
      EXPECT_EQ(MusicVolume(), OggSound::PercentToVolume(40)) << "the title music follows the knob";
      player.ConfigButton(ConfigScreen::kBack);
      ASSERT_TRUE(player.UntilTitleWaits()) << "back leads to the title it was opened from";
      std::vector<uint8_t> file = testing_support::ReadFile(saved);
      ASSERT_GT(file.size(), 6u);
      EXPECT_EQ(file[1], 4) << "the speed";
      EXPECT_EQ(file[4], 40) << "the music";

      // A new game: over its first message, skip every message from now on.
      player.ClickOn(TitleLayoutOf(p).ItemRects[TitleScreen::kNewGame - 1]);
      ASSERT_TRUE(player.UntilMessageWaits());
      const uint32_t story = s.BackBufferPixel(400, 200);
      player.WindowButton(1);
      ASSERT_TRUE(player.Until(ModeConfig, ConfigScreen::kInput));
      EXPECT_EQ(TheScenario->OpenedFrom, 2);
      player.ConfigButton(ConfigScreen::kSkipEvery);
      player.ConfigButton(ConfigScreen::kBack);
      ASSERT_TRUE(player.UntilMessageWaits()) << "back to the message it was opened over";
      EXPECT_EQ(s.BackBufferPixel(400, 200), story);
      file = testing_support::ReadFile(saved);
      EXPECT_EQ(file[2], 1) << "skip passes every message";
      EXPECT_EQ(file[1], 4);

      // The menu: back to the story, then the game ended for the title.
      player.WindowButton(4);
      ASSERT_TRUE(player.Until(ModeMenuDialog, MenuDialog::kInput));
      player.ClickOn(MenuDialog::kButtonRects[MenuDialog::kBackToStory - 1]);
      ASSERT_TRUE(player.UntilMessageWaits());
      EXPECT_EQ(s.BackBufferPixel(400, 200), story);
      player.WindowButton(4);
      ASSERT_TRUE(player.Until(ModeMenuDialog, MenuDialog::kInput));
      player.ClickOn(MenuDialog::kButtonRects[MenuDialog::kToTitle - 1]);
      ASSERT_TRUE(player.UntilTitleWaits());
      EXPECT_EQ(TheScenario->AutoActive, 0);
    }
    // The next start plays with what the player chose.
    testing_support::SessionOptions again;
    again.Folder = folder.Path();
    Session s(GameValuesOf(p), again);
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(ConfigData->MessageSpeed, 4);
    EXPECT_EQ(ConfigData->BgmVolume, 40);
    EXPECT_EQ(ConfigData->SkipMode, 1);
  }
}

}  // namespace
