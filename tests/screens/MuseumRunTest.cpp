// The first program played headless on the sample game by a player who has seen the
// story's scenes before (its configuration says so): from the title through the extras
// to the scene replay, whose second scene ends as the story ends and so opens the museum;
// a scene replayed from the museum back to it; the staff screen with a voiced entry; and
// the title again.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "screens/MuseumScreen.h"
#include "screens/OmakeMenu.h"
#include "screens/OmakeMenuLayout.h"
#include "screens/SceneReplayScreen.h"
#include "screens/SideMenu.h"
#include "screens/StaffScreen.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/screens/OverStoryFixture.h"
#include "tools/sample/SampleGame.h"
#include "tools/sample/SampleMuseum.h"
#include "tools/sample/SampleStage.h"

namespace {

using testing_support::Player;
using testing_support::Session;

TEST(MuseumRun, TheSamplesSecondSceneOpensTheMuseumWhichReplaysAndLeadsToTheStaff) {
  testing_support::SessionOptions options;
  options.BeforeStart = [](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    std::string error;
    ASSERT_TRUE(MakeSampleGame(Program::First, folder, &error)) << error;
    over_story::ConfigFields seen = over_story::Defaults();
    for (uint8_t scene : kSampleScenes) seen.push_back({326 + 20 * kSampleSceneGroup + scene, 1});
    seen.push_back({446 + kSampleStaffRouteFlag, 1});
    testing_support::WriteFile(folder / "save" / "Config.dat", over_story::ConfigFile(Program::First, seen));
  };
  Session s(GameValuesOf(Program::First), options);
  ASSERT_TRUE(s.Started());
  Player player{s};
  ASSERT_TRUE(testing_support::CtrlThroughTheNotices(s));
  player.ClickOn(TitleLayoutOf(Program::First).ItemRects[TitleScreen::kExtras - 1]);
  ASSERT_TRUE(player.Until(ModeOmakeMenu, OmakeMenu::kInput));
  player.ClickOn(OmakeMenuLayoutOf(Program::First).Buttons[2]);
  ASSERT_TRUE(player.Until(ModeSceneReplay, SceneReplayScreen::kInput));

  player.ClickOn(SceneReplayScreen::kSceneRects[1]);
  ASSERT_TRUE(player.ThroughTo(ModeMuseum)) << "the second scene ends as the story does";
  ASSERT_TRUE(player.Until(ModeMuseum, MuseumScreen::kInput));
  EXPECT_EQ(TheMuseumScreen->Unlocked[kSampleSceneGroup], 2);
  EXPECT_EQ(TheMuseumScreen->Percent, 4);

  player.ClickOn(MuseumScreen::SlotRect(0));
  ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeScript; }, 10));
  EXPECT_EQ(CurrentBgm, nullptr) << "a scene stops the music";
  ASSERT_TRUE(player.ThroughTo(ModeMuseum));
  ASSERT_TRUE(player.Until(ModeMuseum, MuseumScreen::kInput));
  EXPECT_EQ(TheMuseumScreen->Tab, kSampleSceneGroup);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->Source()->IsOpen()) << "the scene's own music plays on";

  player.ClickOn(SideMenu::RectOf(SideMenu::kStaff));
  ASSERT_TRUE(player.Until(ModeStaff, StaffScreen::kInput));
  ASSERT_NE(CurrentVoice, nullptr) << "a heroine's line on the way";
  EXPECT_TRUE(CurrentVoice->Source()->IsOpen());
  player.ClickOn(StaffScreen::EntryRect(9));
  ASSERT_EQ(TheStaffScreen->Showing, 1);
  ASSERT_NE(CurrentVoice, nullptr);
  EXPECT_TRUE(CurrentVoice->Source()->IsOpen()) << "the voiced staff's line";
  player.ClickOn(Rect{390, 290, 410, 310});
  EXPECT_EQ(TheStaffScreen->Showing, 0);

  player.ClickOn(SideMenu::RectOf(SideMenu::kTitle));
  ASSERT_TRUE(player.Until(ModeTitle, TitleScreen::kInput));
  // The title keeps whatever plays under the name the story gave it: the scene's music.
  ASSERT_TRUE(TheScenario->PlayingBgm);
  EXPECT_EQ(*TheScenario->PlayingBgm, kHarbourMusic);
  EXPECT_TRUE(s.Boxes().empty()) << "every file the screens named was there";
}

}  // namespace
