// The museum in a headless program: the pages of a group and their thumbnails, the
// counters and the percent, the staff button that waits for its ending, the side menu's
// exits and voices, and a scene played from a thumbnail back to its own tab.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/App.h"
#include "engine/core/ModeTable.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "tests/screens/MuseumFixture.h"

namespace {

using namespace museum_test;

int MuseumState() { return TheApp->Modes.ScreenState(ModeMuseum); }
Rect Slot(int i) { return MuseumScreen::SlotRect(i); }
// The look a cell helper is asked for: at rest, under the pointer, or chosen.
enum { kNormal = 0, kPointer = 1, kSelected = 2 };

// Scenes 20 g + n for n below the count.
std::vector<int> Scenes(int group, int count) {
  // Each group owns twenty scene numbers, used or not: Scenes(3, 16) gives 60 to 75, and scene 82
  // is slot 2 of group 4.
  std::vector<int> v;
  for (int n = 0; n < count; ++n) v.push_back(20 * group + n);
  return v;
}

// The config fields are laid over the defaults, and more is handed to Start so that a test can
// write its own files into the game folder. The way in leads through the title, which is why the
// tests below expect the title's m02.ogg to be playing.
std::unique_ptr<Session> OpenMuseum(const ConfigFields& config, std::function<void(const std::filesystem::path&)> more = {}) {
  auto s = Start(Program::First, With(Defaults(), config), std::move(more));
  EnterFromTheTitle(*s);
  Open(*s, ModeMuseum);
  return s;
}

// The digit shown at x of the counters' row, -1 for none.
int DigitAt(int32_t x) {
  // One pixel, two inside the digit's corner, decides: the digits are told apart by colour alone,
  // so each needs a colour of its own and one that the base picture does not have there.
  const uint32_t c = Shown(x + 2, MuseumScreen::kCounterY + 2);
  for (int d = 0; d < 10; ++d)
    if (c == DigitColour(d)) return d;
  return -1;
}
// The row from left to right, with -1 where a place is left empty. {-1, 5, 1, 6, -1, 2, 0} is a
// screen that reads 5/16 and 20%.
struct Counters {
  int unlockedTens, unlockedOnes, countTens, countOnes, hundreds, percentTens, percentOnes;
  bool operator==(const Counters&) const = default;
};
// Digits of one number stand 19 pixels apart. The values fill the fields by position, so the order
// here has to follow the struct.
Counters Read() { return {DigitAt(271), DigitAt(290), DigitAt(329), DigitAt(348), DigitAt(400), DigitAt(419), DigitAt(438)}; }
// Lets a failed comparison print the row in readable form; an empty place comes out as -1.
std::ostream& operator<<(std::ostream& o, const Counters& c) {
  return o << c.unlockedTens << c.unlockedOnes << "/" << c.countTens << c.countOnes << " " << c.hundreds
           << c.percentTens << c.percentOnes << "%";
}

// Sixteen scenes at twelve slots a page make two pages, the second with four thumbnails. The test
// reads the cells after each move of the pointer and each click, so a cell that is not redrawn
// when it loses its look fails as well.
TEST(Museum, GroupThreeHasTwoPagesAndItsSecondShowsFourScenes) {
  auto s = OpenMuseum(Unlocked(Scenes(3, 16)));
  EXPECT_EQ(ShownAt(MuseumScreen::TabRect(0)), TabCell(0, kSelected)) << "opened on the group chosen last";
  EXPECT_EQ(ShownAt(SideMenu::RectOf(SideMenu::kMuseum)), SideCell(SideMenu::kMuseum, kSelected));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(0)), PageCell(0, kSelected));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), kMuseumBase) << "a group of one page has one page button";
  // A page button that the group does not have must not react to the pointer either.
  PointAt(*s, MuseumScreen::PageRect(1));
  EXPECT_EQ(TheMuseumScreen->SideHover, 0);
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), kMuseumBase);

  PointAt(*s, MuseumScreen::TabRect(3));
  EXPECT_EQ(ShownAt(MuseumScreen::TabRect(3)), TabCell(3, kPointer));
  ClickOn(*s, MuseumScreen::TabRect(3));
  EXPECT_EQ(ShownAt(MuseumScreen::TabRect(3)), TabCell(3, kSelected));
  EXPECT_EQ(ShownAt(MuseumScreen::TabRect(0)), TabCell(0, kNormal));
  // The first page fills all twelve slots, with scenes 60 to 71.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ShownAt(Slot(i)), Thumb(3, 0, i)) << i;
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), PageCell(1, kNormal));

  PointAt(*s, MuseumScreen::PageRect(1));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), PageCell(1, kPointer));
  ClickOn(*s, MuseumScreen::PageRect(1));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), PageCell(1, kSelected));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(0)), PageCell(0, kNormal));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShownAt(Slot(i)), Thumb(3, 1, i)) << i;
  for (int i = 4; i < 12; ++i) EXPECT_EQ(ShownAt(Slot(i)), kMuseumBase) << "past the group's scenes, slot " << i;
  PointAt(*s, Slot(5));
  EXPECT_EQ(ShownAt(Slot(5)), kMuseumBase) << "no frame past the group's scenes";
  PointAt(*s, Slot(2));
  EXPECT_EQ(ShownAt(Slot(2)), kSlotFrame);
  // Leaving a slot has to draw its thumbnail again, since the frame was drawn over it.
  PointAt(*s, Slot(1));
  EXPECT_EQ(ShownAt(Slot(2)), Thumb(3, 1, 2)) << "the thumbnail back";

  // Back to the group's first tab: a tab chosen again opens on its first page.
  ClickOn(*s, MuseumScreen::TabRect(3));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(0)), PageCell(0, kSelected));
  EXPECT_EQ(ShownAt(Slot(4)), Thumb(3, 0, 4));
  ClickOn(*s, MuseumScreen::TabRect(2));
  EXPECT_EQ(ShownAt(MuseumScreen::PageRect(1)), kMuseumBase) << "the other group's page button wiped";
}

TEST(Museum, CountsUnlockedScenesAndTheWholeInPercent) {
  ConfigFields all;
  // Six groups of twenty numbers, so this also sets flags that belong to no scene.
  for (int n = 0; n < 120; ++n) all.push_back({kUnlockAt + size_t(n), 1});
  ConfigFields allScenes;
  // Scenes in each group, 45 together, which is the whole that the percent refers to.
  const int counts[6] = {3, 13, 1, 16, 11, 1};
  for (int g = 0; g < 6; ++g)
    for (int n : Scenes(g, counts[g])) allScenes.push_back({kUnlockAt + size_t(n), 1});
  // Five scenes of group 3 and four from groups 0, 1 and 5. The tab's own counter shows 5/16,
  // while the percent takes in all groups: 9 of 45 is 20.
  std::vector<int> nine = Scenes(3, 5);
  for (int n : {0, 1, 20, 100}) nine.push_back(n);
  // Scene 61 is properly unlocked and 62 holds a 2. Only the 1 counts, so the row shows 1/16, and
  // 1 of 45 gives 2 percent.
  ConfigFields twos = Unlocked({61});
  twos.push_back({kUnlockAt + 62, 2});  // shows as unlocked, is not counted
  struct Case {
    const char* name;
    ConfigFields flags;
    int tab;
    Counters shown;
  } cases[] = {
      {"nothing unlocked", {}, 0, {-1, 0, -1, 3, -1, -1, 0}},
      {"nine scenes: 20 percent", Unlocked(nine), 3, {-1, 5, 1, 6, -1, 2, 0}},
      {"a flag of 2", twos, 3, {-1, 1, 1, 6, -1, -1, 2}},
      {"all 45 scenes", allScenes, 1, {1, 3, 1, 3, 1, 0, 0}},
      {"every flag, past the scenes too", all, 0, {2, 0, -1, 3, 1, 0, 0}},
  };
  // With every flag set, the counter of group 0 shows 20 of 3, because it counts the flags without
  // a scene too, yet the percent stays at 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = OpenMuseum(c.flags);
    // A fresh museum already stands on tab 0.
    if (c.tab != 0) ClickOn(*s, MuseumScreen::TabRect(c.tab));
    EXPECT_EQ(Read(), c.shown);
  }
}

TEST(Museum, LockedScenesAreBlackAndTheirClickIsUsedUp) {
  auto s = OpenMuseum(Unlocked({1}));
  // A locked scene is painted black, whereas a slot past the group's scenes keeps the base
  // picture. The locked one still takes the pointer's frame, which an empty slot does not.
  EXPECT_EQ(ShownAt(Slot(0)), 0u);
  EXPECT_EQ(ShownAt(Slot(1)), Thumb(0, 0, 1));
  EXPECT_EQ(ShownAt(Slot(3)), kMuseumBase) << "group 0 has three scenes";
  PointAt(*s, Slot(0));
  EXPECT_EQ(ShownAt(Slot(0)), kSlotFrame);
  // The press is sent by hand and followed by a single frame, so that the mouse state can be read
  // right after the screen has seen it.
  s->Backend().MouseDown(Slot(0).left + 5, Slot(0).top + 5, platform::KeyLButton);
  s->Tick(1);
  EXPECT_EQ(TheMouse->Left, 0) << "used up";
  EXPECT_EQ(TheApp->AppMode, ModeMuseum);
  EXPECT_EQ(MuseumState(), MuseumScreen::kInput);
}

// Each block has its own session, and the braces end the first before the second starts, since
// both work through the same global objects.
TEST(Museum, TheStaffButtonWaitsForItsRouteFlag) {
  {
    auto s = OpenMuseum({});
    const Rect staff = SideMenu::RectOf(SideMenu::kStaff);
    // This point lies in the button's face. Without the flag it is black and stays so under the
    // pointer.
    EXPECT_EQ(Shown(100, 135), 0u) << "its face blacked out";
    PointAt(*s, staff);
    EXPECT_EQ(TheMuseumScreen->SideHover, 0);
    EXPECT_EQ(Shown(100, 135), 0u);
    ClickOn(*s, staff);
    EXPECT_EQ(MuseumState(), MuseumScreen::kInput) << "it does not react";
  }
  {
    auto s = OpenMuseum(RouteFlag(MuseumScreen::kStaffRouteFlag));
    const Rect staff = SideMenu::RectOf(SideMenu::kStaff);
    EXPECT_EQ(ShownAt(staff), kMuseumBase) << "at rest the base picture's";
    PointAt(*s, staff);
    EXPECT_EQ(ShownAt(staff), SideCell(SideMenu::kStaff, kPointer));
    ClickOn(*s, staff);
    EXPECT_EQ(MuseumState(), MuseumScreen::kFadeOut);
    // The jump in time carries the fade past its end, so ten frames are enough to leave.
    s->AdvanceTime(1000);
    ASSERT_TRUE(RunUntilLeft(*s, ModeMuseum, 10));
    EXPECT_EQ(TheApp->AppMode, ModeStaff);
  }
}

TEST(Museum, TheSideMenuLeavesWithAVoiceOfItsButtonsRowExceptForTheTitle) {
  struct Case {
    const char* name;
    uint8_t button;  // kNone: a right click
    bool voiceOff;
    uint8_t mode;
    int row;  // exit voice row, 0 none
  } cases[] = {
      {"gallery", SideMenu::kGallery, false, ModeCgGallery, 1},
      {"music room", SideMenu::kMusicRoom, false, ModeBgmRoom, 3},
      {"staff", SideMenu::kStaff, false, ModeStaff, 4},
      {"title", SideMenu::kTitle, false, ModeTitle, 0},
      {"right click", SideMenu::kNone, false, ModeTitle, 0},
      {"gallery, voices off", SideMenu::kGallery, true, ModeCgGallery, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the route flag the staff row of the table could not leave the museum.
    ConfigFields config = RouteFlag(MuseumScreen::kStaffRouteFlag);
    if (c.voiceOff) config.push_back({kVoiceOffAt, 1});
    auto s = OpenMuseum(config);
    // A tab other than the first, so that the group kept on leaving can be told from the starting
    // value 0.
    ClickOn(*s, MuseumScreen::TabRect(4));
    if (c.button == SideMenu::kNone) {
      RightClick(*s);
    } else {
      // The own button does nothing.
      ClickOn(*s, SideMenu::RectOf(SideMenu::kMuseum));
      EXPECT_EQ(MuseumState(), MuseumScreen::kInput);
      ClickOn(*s, SideMenu::RectOf(c.button));
    }
    EXPECT_EQ(MuseumState(), MuseumScreen::kFadeOut);
    // Here the fade runs at its normal pace, frame by frame, hence the larger limit.
    ASSERT_TRUE(RunUntilLeft(*s, ModeMuseum, 200));
    EXPECT_EQ(TheApp->AppMode, c.mode);
    EXPECT_TRUE(NearlyBlack(Shown(300, 100))) << "faded to black";
    if (c.button != SideMenu::kNone) {
      EXPECT_EQ(TheScenario->SelectedGroup, 4) << "the tab is kept for the next screen";
    }
    if (c.row == 0) {
      EXPECT_EQ(CurrentVoice, nullptr);
    } else {
      // Each row has three voices and the test does not fix which one is played, so any of the
      // three passes.
      const std::string v = VoiceFile();
      EXPECT_TRUE(v == ExitVoice(c.row, 0) || v == ExitVoice(c.row, 1) || v == ExitVoice(c.row, 2)) << v;
    }
    EXPECT_EQ(MusicFile(), "m02.ogg") << "no exit touches the music";
  }
}

// Scene 82 is group 4, slot 2, and its script is replaced by a short one with music and a single
// message. The test follows the music through the whole trip: the title's stops on the click, the
// scene's starts in the script and is still playing in the museum and the music room.
TEST(Museum, ASceneStopsTheMusicPlaysAndComesBackOnItsTab) {
  ScriptWriter scene;
  scene.PlayBgm("m06.ogg", true);
  scene.SetMessageId(20);
  scene.Text(platform::Utf8ToSjis("あの日の浜辺。"));
  scene.End();
  auto s = OpenMuseum(With(Unlocked({82}), RouteFlag(MuseumScreen::kStaffRouteFlag)), [&](const std::filesystem::path& f) {
    WriteScript(f, Program::First, MuseumScript(4, 2), scene);
  });
  ClickOn(*s, MuseumScreen::TabRect(4));
  // Slot 0 is scene 80, which has no flag.
  ClickOn(*s, Slot(0));
  EXPECT_EQ(TheApp->AppMode, ModeMuseum) << "a locked scene does not play";
  // One frame only after the press: a fade would still show the museum's mode here.
  s->Backend().MouseDown(Slot(2).left + 5, Slot(2).top + 5, platform::KeyLButton);
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeScript) << "at once, without a fade";
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_FALSE(TheScenario->PlayingBgm);
  EXPECT_STREQ(TheApp->ScriptName, MuseumScript(4, 2).c_str());
  s->Backend().MouseUp(Slot(2).left + 5, Slot(2).top + 5, platform::KeyLButton);
  // SubState 3 is a message whose text is complete and which waits for the click given next.
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, 300));
  ClickAt(*s, 400, 300);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeMuseum; }, 50)) << "the script's end in replay mode";
  // A slot under the pointer shows the frame instead of its thumbnail, so the pointer moves to the
  // bottom edge before the cells are read.
  s->MoveMouse(400, 590);
  SkipFadeIn(*s);
  EXPECT_EQ(TheMuseumScreen->Tab, 4);
  EXPECT_EQ(TheMuseumScreen->Page, 0);
  EXPECT_EQ(ShownAt(MuseumScreen::TabRect(4)), TabCell(4, kSelected));
  EXPECT_EQ(ShownAt(Slot(2)), Thumb(4, 0, 2));
  EXPECT_EQ(MusicFile(), "m06.ogg") << "the scene's music goes on";

  // The music room then opens on the scene's track, and leaving it brings the title's.
  ClickOn(*s, SideMenu::RectOf(SideMenu::kMusicRoom));
  s->AdvanceTime(1000);
  ASSERT_TRUE(RunUntilLeft(*s, ModeMuseum, 10));
  // One more frame lets the music room run before its fields are read.
  s->Tick(1);
  ASSERT_EQ(TheApp->AppMode, ModeBgmRoom);
  EXPECT_EQ(TheBgmRoomScreen->Selected, 5);
  EXPECT_EQ(TheBgmRoomScreen->Playing, 1);
}

TEST(Museum, AnUnlockedSceneWhoseScriptTheContentDoesNotNameDoesNotPlay) {
  auto s = OpenMuseum(Unlocked({100}), [](const std::filesystem::path& f) {
    std::string text = ContentText(Program::First);
    // The erased length is the four characters of "5 0 ", the script's name and the line break. If
    // the line were not found, erase would throw, so the test cannot pass on unchanged content.
    text.erase(text.find("5 0 " + MuseumScript(5, 0) + "\n"), 4 + MuseumScript(5, 0).size() + 1);
    testing_support::WriteFile(f / "content.txt", std::vector<uint8_t>(text.begin(), text.end()));
  });
  ClickOn(*s, MuseumScreen::TabRect(5));
  EXPECT_EQ(ShownAt(Slot(0)), Thumb(5, 0, 0)) << "shown as unlocked";
  ClickOn(*s, Slot(0));
  EXPECT_EQ(TheApp->AppMode, ModeMuseum);
  EXPECT_EQ(MuseumState(), MuseumScreen::kInput);
  EXPECT_EQ(MusicFile(), "m02.ogg") << "the music goes on";
  EXPECT_TRUE(s->Boxes().empty());
}

}  // namespace
