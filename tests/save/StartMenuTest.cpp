// The start-from menu: its bars by what the player has reached, the labels' place and
// looks, a click beside the bars bringing the menu back, a click on one starting its
// script, and no menu at all before anything is reached.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "screens/StartMenu.h"
#include "tests/save/SaveWorld.h"

namespace save_test {
namespace {

constexpr size_t kFirstDayAt = 326 + 20;  // SceneUnlockFlags[20]
constexpr size_t kMainStoryAt = 446 + 6;  // RouteFlags[6]
// The bar sheet's colour is 0x600000 plus its row: the normal bar from row 0, the hover
// bar from row 60.
constexpr uint32_t kNormalBar = 0x600000, kHoverBar = 0x600000 + 60;

int MenuState() { return TheApp->Modes.ScreenState(ModeStartMenu); }

// The menu entered as the set-mode command or the title enters it, its fade cut short.
bool Enter(SaveWorld& w) {
  w.MoveMouse(790, 590);
  w.Session().EnterMode(ModeStartMenu);
  w.Session().PressKey(platform::KeyControl);
  const bool shown = w.Session().TickUntil([] { return MenuState() == StartMenu::kInput; }, 5);
  w.Session().ReleaseKey(platform::KeyControl);
  w.Session().Tick(1);
  return shown;
}

int FirstInk(const SaveWorld& w, int y, uint32_t ink) {
  for (int x = 80; x < 720; ++x)
    if (w.Pixel(x, y) == ink) return x;
  return -1;
}

TEST(StartMenu, ShowsTheBarsOfThePlacesReached) {
  struct Case {
    uint8_t firstDay, mainStory;
    std::vector<int> tops;
  };
  const std::vector<int> six = {48, 136, 224, 312, 400, 488};
  for (const Case& c : {Case{1, 0, {224, 312}}, Case{0, 1, six}, Case{1, 1, six}, Case{2, 0, {}}}) {
    SCOPED_TRACE(std::to_string(c.firstDay) + " " + std::to_string(c.mainStory));
    WorldOptions o;
    o.Game = Program::Second;
    o.Config = {{kFirstDayAt, c.firstDay}, {kMainStoryAt, c.mainStory}};
    SaveWorld w(o);
    if (c.tops.empty()) {
      // Nothing reached: nothing to choose, and the title instead.
      w.Session().EnterMode(ModeStartMenu);
      EXPECT_EQ(TheApp->AppMode, ModeTitle);
      continue;
    }
    ASSERT_TRUE(Enter(w));
    EXPECT_EQ(int(TheStartMenu->EntryCount), int(c.tops.size()));
    for (int top : c.tops) EXPECT_EQ(w.Pixel(81, top + 1), kNormalBar + 1) << top;
    EXPECT_EQ(w.Pixel(81, c.tops.back() + 61), 0u) << "black below the last bar";
    // Labels start left of the centre by half their width: 7 characters from x 296,
    // 5 from 322; the font stays 26 pixels high.
    EXPECT_EQ(FirstInk(w, c.tops[0] + 20, kInk), 296);
    EXPECT_EQ(FirstInk(w, c.tops[1] + 20, kInk), 322);
  }
}

TEST(StartMenu, HoverClickBesideAndClickOnABar) {
  WorldOptions o;
  o.Game = Program::First;
  o.Config = {{kFirstDayAt, 1}};
  SaveWorld w(o);
  ASSERT_TRUE(Enter(w));
  w.MoveMouse(400, 330);
  w.Session().Tick(1);
  EXPECT_EQ(w.Pixel(81, 313), kHoverBar + 1);
  EXPECT_EQ(FirstInk(w, 332, 0xFE0000), 322) << "the label in red";
  w.MoveMouse(400, 250);
  w.Session().Tick(1);
  EXPECT_EQ(w.Pixel(81, 313), kNormalBar + 1) << "back to normal";
  EXPECT_EQ(FirstInk(w, 332, kInk), 322);
  // Beside every bar: a fade to black, then the menu again.
  w.MoveMouse(400, 300);
  w.Session().Tick(1);
  w.Session().PressKey(platform::KeyControl);
  w.Click(400, 300);
  ASSERT_TRUE(w.Session().TickUntil([] { return MenuState() == StartMenu::kInput; }, 300));
  w.Session().ReleaseKey(platform::KeyControl);
  EXPECT_EQ(TheApp->AppMode, ModeStartMenu);
  EXPECT_EQ(TheApp->ScriptName[0], 0);
  // On the first day's bar: its script runs.
  w.MoveMouse(400, 330);
  w.Session().Tick(1);
  w.Session().PressKey(platform::KeyControl);
  w.Click(400, 330);
  ASSERT_TRUE(w.UntilMode(ModeScript, 10));
  EXPECT_STREQ(TheApp->ScriptName, "day01.s");
}

}  // namespace
}  // namespace save_test
