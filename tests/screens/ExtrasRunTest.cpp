// Each program played headless on the sample game as a player does: the story played
// until it has shown its CG, unlocked its scenes and returned to the title, then the
// extras opened from the title, the CG viewed in the gallery, the first scene replayed
// back to the scene replay (the first program), a track played in the music room, and
// back through the extras to the title with its music playing again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "engine/sound/SoundPlayers.h"
#include "screens/BgmRoomScreen.h"
#include "screens/CgGalleryScreen.h"
#include "screens/CgSelectScreen.h"
#include "screens/OmakeMenu.h"
#include "screens/SceneReplayScreen.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleStage.h"

namespace {

using testing_support::Player;
using testing_support::Session;

uint32_t Shown(int x, int y) { return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
uint32_t PixelOf(int slot, int x, int y) { return *FrameAt(slot)->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
// The fade-in's last frame leaves each channel a little short of the picture.
bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

TEST(ExtrasRun, EachProgramShowsTheStorysCgReplaysItsSceneAndPlaysATrack) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(p == Program::First ? "first program" : "second program");
    Session s(GameValuesOf(p), testing_support::SampleGameWithoutEndings(p));
    ASSERT_TRUE(s.Started());
    Player player{s};
    ASSERT_TRUE(testing_support::CtrlThroughTheNotices(s));
    EXPECT_EQ(ConfigData->CgSeenFlag(0), 0);
    ASSERT_TRUE(testing_support::StartNewGame(s));
    ASSERT_TRUE(testing_support::ClickThroughToTheTitle(s));
    EXPECT_EQ(ConfigData->CgSeenFlag(0), 1) << "the story showed its CG";
    EXPECT_EQ(ConfigData->SceneUnlockFlags[0], 1) << "and unlocked its first scene";
    ASSERT_TRUE(player.Until(ModeTitle, TitleScreen::kInput));

    player.ClickOn(TitleLayoutOf(p).ItemRects[TitleScreen::kExtras - 1]);
    ASSERT_TRUE(player.Until(ModeOmakeMenu, OmakeMenu::kInput));
    EXPECT_EQ(TheScenario->ReplayMode, 1);
    const OmakeMenuLayout& menu = OmakeMenuLayoutOf(p);
    player.ClickOn(menu.Buttons[0]);
    if (p == Program::First) {
      ASSERT_TRUE(player.Until(ModeCgSelect, CgSelectScreen::kInput));
      player.ClickOn(CgSelectScreen::kButtonRects[0]);
    }
    ASSERT_TRUE(player.Until(ModeCgGallery, CgGalleryScreen::kInput));

    // The sunrise's thumbnail shows its seen look, and the look under the pointer.
    const Rect thumb = TheCgGalleryScreen->Thumb[0][0];
    const int tx = thumb.left + 64, ty = thumb.top + 49;
    EXPECT_TRUE(Near(Shown(tx, ty), PixelOf(CgGalleryScreen::kThumbsSlot, 64, kThumbSeenY + 49)));
    s.MoveMouse(tx, ty);
    s.Tick(1);
    EXPECT_EQ(Shown(tx, ty), PixelOf(CgGalleryScreen::kThumbsSlot, 64, kThumbHoverY + 49));

    // Opened, the CG fills the screen as the story showed it.
    player.ClickOn(thumb);
    ASSERT_TRUE(player.Until(ModeCgGallery, CgGalleryScreen::kViewCg));
    Canvas sunrise(800, 600);
    PaintSunriseCg(sunrise, p);
    for (auto [x, y] : {std::pair{400, 300}, std::pair{10, 10}, std::pair{700, 550}})
      EXPECT_EQ(Shown(x, y), *sunrise.Pixels().PixelAt(x, y) & 0xFFFFFF) << x << "," << y;
    // Its one variant shown, the next click returns to the page.
    player.ClickOn(Rect{390, 290, 410, 310});
    ASSERT_TRUE(player.Until(ModeCgGallery, CgGalleryScreen::kInput));

    // Back through the extras to the title, whose music plays again.
    const Rect back{718, 538, 770, 562};
    player.ClickOn(back);
    if (p == Program::First) {
      ASSERT_TRUE(player.Until(ModeCgSelect, CgSelectScreen::kInput));
      player.ClickOn(back);
    }
    ASSERT_TRUE(player.Until(ModeOmakeMenu, OmakeMenu::kInput));

    if (p == Program::First) {
      // The first scene replayed: the music stops for it, its script runs in replay mode
      // and ends back on the scene replay, where the title music starts again.
      player.ClickOn(menu.Buttons[2]);
      ASSERT_TRUE(player.Until(ModeSceneReplay, SceneReplayScreen::kInput));
      player.ClickOn(SceneReplayScreen::kSceneRects[0]);
      ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeScript; }, 300));
      EXPECT_EQ(CurrentBgm, nullptr);
      EXPECT_EQ(TheScenario->ReplayMode, 1);
      ASSERT_TRUE(player.ThroughTo(ModeSceneReplay));
      ASSERT_TRUE(player.Until(ModeSceneReplay, SceneReplayScreen::kInput));
      ASSERT_TRUE(TheScenario->PlayingBgm);
      EXPECT_EQ(*TheScenario->PlayingBgm, "m02.ogg");
      player.ClickOn(SceneReplayScreen::kBackRect);
      ASSERT_TRUE(player.Until(ModeOmakeMenu, OmakeMenu::kInput));
    }

    // A track of the music room, then back with the title music from its beginning.
    player.ClickOn(menu.Buttons[1]);
    ASSERT_TRUE(player.Until(ModeBgmRoom, BgmRoomScreen::kInput));
    player.ClickOn(BgmRoomScreen::TrackRect(3));
    ASSERT_TRUE(TheScenario->PlayingBgm);
    EXPECT_EQ(*TheScenario->PlayingBgm, "m04.ogg");
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Source()->IsOpen()) << "the sample has the track";
    const BgmSound* track = CurrentBgm.get();
    player.ClickOn(BgmRoomScreen::kBackRect);
    ASSERT_TRUE(player.Until(ModeOmakeMenu, OmakeMenu::kInput));
    EXPECT_EQ(*TheScenario->PlayingBgm, "m02.ogg");
    EXPECT_NE(CurrentBgm.get(), track);
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Source()->IsOpen());

    player.ClickOn(menu.Buttons[menu.ButtonCount - 1]);
    ASSERT_TRUE(player.Until(ModeTitle, TitleScreen::kInput));
    ASSERT_TRUE(TheScenario->PlayingBgm);
    EXPECT_EQ(*TheScenario->PlayingBgm, "m02.ogg");
    EXPECT_TRUE(s.Running());
  }
}

}  // namespace
