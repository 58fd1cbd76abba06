// The staff screen in a headless program: the eleven names and their look under the
// pointer, an entry's picture over the list (with its voice for the last three), the
// side menu's exits and voices, and the font height it leaves behind.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ModeTable.h"
#include "engine/font/Font.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "tests/screens/MuseumFixture.h"

namespace {

using namespace museum_test;

int StaffState() { return TheApp->Modes.ScreenState(ModeStaff); }
Rect Entry(int e) { return StaffScreen::EntryRect(e); }

// A glyph's pixel of full cover in the ink: each channel near the ink's (the glyphs are
// blended in 17 levels, so full white is 0xFEFEFE).
bool Inked(uint32_t pixel, uint32_t ink) {
  for (int shift : {0, 8, 16}) {
    const uint32_t p = pixel >> shift & 0xFF, i = ink >> shift & 0xFF;
    if (i == 0xFF ? p < 0xF0 : p > 0x20) return false;
  }
  return true;
}

// How many pixels of the entry's box show the ink.
int PixelsIn(int entry, uint32_t ink) {
  const Rect r = Entry(entry);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.left + 192; ++x) n += Inked(Shown(x, y), ink) ? 1 : 0;
  return n;
}

std::unique_ptr<Session> OpenStaff(const ConfigFields& config = {}) {
  auto s = Start(Program::First, With(Defaults(), config));
  EnterFromTheTitle(*s);
  Open(*s, ModeStaff);
  return s;
}

TEST(StaffScreen, ShowsTheElevenNamesAndTheOneUnderThePointerInMagenta) {
  auto s = OpenStaff();
  for (int e = 1; e <= 11; ++e) EXPECT_GT(PixelsIn(e, StaffScreen::kNameInk), 10) << e;
  EXPECT_EQ(ShownAt(SideMenu::RectOf(SideMenu::kStaff)), SideCell(SideMenu::kStaff, 2));
  EXPECT_EQ(Shown(StaffScreen::kPanelX + 5, StaffScreen::kPanelY + 5), kPanel);
  // A name is centred on x 134 by its length: "スタッフ1" is 9 bytes, "スタッフ10" 10.
  EXPECT_EQ(StaffScreen::NameX(1), 134 - 4 * 12);
  EXPECT_EQ(StaffScreen::NameX(10), 134 - 5 * 12);

  PointAt(*s, Entry(3));
  EXPECT_GT(PixelsIn(3, StaffScreen::kHoverInk), 10);
  EXPECT_EQ(PixelsIn(3, StaffScreen::kNameInk), 0);
  PointAt(*s, Entry(4));
  EXPECT_GT(PixelsIn(3, StaffScreen::kNameInk), 10);
  EXPECT_EQ(PixelsIn(3, StaffScreen::kHoverInk), 0);
  EXPECT_GT(PixelsIn(4, StaffScreen::kHoverInk), 10);

  // Its own side button neither highlights nor reacts; the others highlight.
  PointAt(*s, SideMenu::RectOf(SideMenu::kStaff));
  EXPECT_EQ(ShownAt(SideMenu::RectOf(SideMenu::kStaff)), SideCell(SideMenu::kStaff, 2));
  ClickOn(*s, SideMenu::RectOf(SideMenu::kStaff));
  EXPECT_EQ(StaffState(), StaffScreen::kInput);
  PointAt(*s, SideMenu::RectOf(SideMenu::kGallery));
  EXPECT_EQ(ShownAt(SideMenu::RectOf(SideMenu::kGallery)), SideCell(SideMenu::kGallery, 1));
}

TEST(StaffScreen, AnEntrysPictureCoversTheListUntilTheNextClickAndOnlyTheLastThreeSpeak) {
  for (int e : {1, 8, 9, 11}) {
    SCOPED_TRACE(e);
    auto s = OpenStaff();
    ClickOn(*s, Entry(e));
    ASSERT_EQ(TheStaffScreen->Showing, 1);
    // Centred: 300 x 200 at (250, 200), black around it.
    EXPECT_EQ(Shown(250, 200), StaffPicture(e));
    EXPECT_EQ(Shown(549, 399), StaffPicture(e));
    EXPECT_EQ(Shown(249, 200), 0u);
    EXPECT_EQ(Shown(550, 399), 0u);
    if (e >= 9) {
      EXPECT_EQ(VoiceFile(), StaffVoice(e));
    } else {
      EXPECT_EQ(CurrentVoice, nullptr) << "the first eight are silent";
    }
    // The right button does nothing while it shows, and a click on a side button only
    // goes back to the list.
    RightClick(*s);
    EXPECT_EQ(TheStaffScreen->Showing, 1);
    EXPECT_EQ(StaffState(), StaffScreen::kInput);
    ClickOn(*s, SideMenu::RectOf(SideMenu::kTitle));
    EXPECT_EQ(TheStaffScreen->Showing, 0);
    EXPECT_EQ(StaffState(), StaffScreen::kInput);
    EXPECT_EQ(TheApp->AppMode, ModeStaff);
  }
}

TEST(StaffScreen, BackToTheListTheVoiceIsGoneAndTheNextOnePlays) {
  auto s = OpenStaff();
  ClickOn(*s, Entry(9));
  ASSERT_NE(CurrentVoice, nullptr);
  ClickAt(*s, 700, 100);
  EXPECT_EQ(TheStaffScreen->Showing, 0);
  EXPECT_EQ(CurrentVoice, nullptr) << "the voice player is let go with its picture";
  for (int e = 1; e <= 11; ++e) EXPECT_GT(PixelsIn(e, StaffScreen::kNameInk), 10) << e;
  EXPECT_EQ(Shown(StaffScreen::kPanelX + 5, StaffScreen::kPanelY + 5), kPanel);
  EXPECT_EQ(ShownAt(SideMenu::RectOf(SideMenu::kStaff)), SideCell(SideMenu::kStaff, 2));
  ClickOn(*s, Entry(10));
  EXPECT_EQ(VoiceFile(), StaffVoice(10));
  ClickAt(*s, 700, 100);
  // Leaving for the gallery plays a line of the gallery's row, on into the next screen.
  ClickOn(*s, SideMenu::RectOf(SideMenu::kGallery));
  s->AdvanceTime(1000);
  ASSERT_TRUE(RunUntilLeft(*s, ModeStaff, 10));
  const std::string v = VoiceFile();
  EXPECT_TRUE(v == ExitVoice(1, 0) || v == ExitVoice(1, 1) || v == ExitVoice(1, 2)) << v;
}

TEST(StaffScreen, WithVoicesOffTheLastThreeShowTheirPicturesSilently) {
  auto s = OpenStaff({{kVoiceOffAt, 1}});
  ClickOn(*s, Entry(11));
  EXPECT_EQ(Shown(400, 300), StaffPicture(11));
  EXPECT_EQ(CurrentVoice, nullptr);
}

TEST(StaffScreen, TheSideMenuLeavesForEachScreenAndTheFontStaysAtTwentySix) {
  struct Case {
    uint8_t button;  // kNone: a right click
    uint8_t mode;
    int row;  // exit voice row, 0 none
  } cases[] = {
      {SideMenu::kGallery, ModeCgGallery, 1},
      {SideMenu::kMuseum, ModeMuseum, 2},
      {SideMenu::kMusicRoom, ModeBgmRoom, 3},
      {SideMenu::kTitle, ModeTitle, 0},
      {SideMenu::kNone, ModeTitle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.button));
    auto s = OpenStaff();
    if (c.button == SideMenu::kNone)
      RightClick(*s);
    else
      ClickOn(*s, SideMenu::RectOf(c.button));
    EXPECT_EQ(StaffState(), StaffScreen::kFadeOut);
    ASSERT_TRUE(RunUntilLeft(*s, ModeStaff, 200));
    EXPECT_EQ(TheApp->AppMode, c.mode);
    EXPECT_TRUE(NearlyBlack(Shown(400, 300))) << "faded to black";
    EXPECT_EQ(TheFont->Size(), StaffScreen::kLeavingFontHeight);
    if (c.row == 0) {
      EXPECT_EQ(CurrentVoice, nullptr);
    } else {
      const std::string v = VoiceFile();
      EXPECT_TRUE(v == ExitVoice(c.row, 0) || v == ExitVoice(c.row, 1) || v == ExitVoice(c.row, 2)) << v;
    }
  }
}

TEST(StaffScreen, AfterTheStaffScreenTheMusicRoomSetsTheFontBack) {
  auto s = OpenStaff();
  ClickOn(*s, SideMenu::RectOf(SideMenu::kMusicRoom));
  s->AdvanceTime(1000);
  ASSERT_TRUE(RunUntilLeft(*s, ModeStaff, 10));
  ASSERT_EQ(TheFont->Size(), 26);
  ASSERT_EQ(TheApp->AppMode, ModeBgmRoom);
  SkipFadeIn(*s);
  RightClick(*s);
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
  EXPECT_EQ(TheFont->Size(), 24);
}

}  // namespace
