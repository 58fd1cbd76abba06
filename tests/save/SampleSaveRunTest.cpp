// Both programs played headless on the sample game as a player plays them: a new game to
// the choice, a save in slot 22 (the third row of the third page), the story played on
// past the choice and left for the title, then slot 22 loaded from the title: the same
// choice is shown, and the story goes on from it as before. The second program's next
// new game then asks where to start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "screens/MenuDialog.h"
#include "screens/SlotPageLayout.h"
#include "screens/SlotPageScreen.h"
#include "screens/StartMenu.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "scenario/WindowButtons.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"

namespace {

using testing_support::RestAndClick;
using testing_support::Session;

bool ChoiceWaits() { return TheApp->AppMode == ModeChoice && TheScenario->SubState == 1; }

bool MessageWaits() { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }

// The choice's first option taken: the message after it, as it waits.
std::string TakeTheFirstOption(Session& s) {
  testing_support::ClickToGoOn(s);
  if (!s.TickUntil(MessageWaits, 2000)) return {};
  return TheScenario->MessageText.value_or("");
}

// From a waiting message to the title by the window's menu button and the menu's title
// button.
bool LeaveForTheTitle(Session& s) {
  RestAndClick(s, (kWindowButtonRects[3].left + kWindowButtonRects[3].right) / 2,
               (kWindowButtonRects[3].top + kWindowButtonRects[3].bottom) / 2);
  if (!s.TickUntil([] { return TheApp->Modes.ScreenState(ModeMenuDialog) == MenuDialog::kInput; }, 2000)) return false;
  const Rect& title = MenuDialog::kButtonRects[MenuDialog::kToTitle - 1];
  RestAndClick(s, (title.left + title.right) / 2, (title.top + title.bottom) / 2);
  return s.TickUntil([] { return TheApp->Modes.ScreenState(ModeTitle) == TitleScreen::kInput; }, 2000);
}

// Clicks on (messages, waits) until the choice waits.
bool ClickOnToTheChoice(Session& s) {
  for (int guard = 0; guard < 3000; ++guard) {
    if (ChoiceWaits()) return true;
    testing_support::ClickToGoOn(s);
  }
  return false;
}

// Frames with Ctrl held until the screen of the mode takes input (its fades cut short).
bool CtrlUntilInput(Session& s, uint8_t mode) {
  s.PressKey(platform::KeyControl);
  const bool open = s.TickUntil(
      [mode] { return TheApp->AppMode == mode && TheApp->Modes.ScreenState(mode) == SlotPageScreen::kInput; }, 300);
  s.ReleaseKey(platform::KeyControl);
  s.Tick(1);
  return open;
}

void ClickRect(Session& s, const Rect& r) { RestAndClick(s, (r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// On the open slot page: two pages on, the third row, Yes.
void ChooseSlot22(Session& s, uint8_t mode) {
  const SlotPageLayout& layout = SlotPageLayoutOf(TheScenarioValues().Id);
  for (int turn = 0; turn < 2; ++turn) {
    ClickRect(s, layout.SideHitRects[SlotPageScreen::kNextPage - 1]);
    ASSERT_TRUE(CtrlUntilInput(s, mode));
  }
  ClickRect(s, SlotRowRect(3));
  s.Tick(1);
  ClickRect(s, kYesRect);
}

struct Choice {
  std::vector<uint32_t> screen;
  std::vector<std::string> options;
  int32_t history = 0;
  uint32_t at = 0;
  std::vector<int32_t> vars;
};

// The choice as the player sees it, the pointer at rest beside the bars and buttons; less
// the last message's click icon, which stays as it was when the message was left.
Choice Shown(Session& s) {
  s.MoveMouse(10, 10);
  s.Tick(2);
  Choice c;
  const Rect icon{TheScenario->PenX + 4, TheScenario->PenY, TheScenario->PenX + 29, TheScenario->PenY + 25};
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) c.screen.push_back(PtInRect(icon, x, y) ? 0 : s.BackBufferPixel(x, y) & 0xFFFFFF);
  for (int i = 0; i < TheScenario->ChoiceCount; ++i) c.options.push_back(TheScenario->ChoiceTexts[i].value_or(""));
  c.history = TheApp->BacklogCount;
  c.at = uint32_t(TheScenario->ResumePoint - TheScenario->ScriptBase);
  c.vars.assign(std::begin(TheScenario->ScriptVars), std::end(TheScenario->ScriptVars));
  return c;
}

TEST(SampleSaveRun, ASaveAtTheChoiceLoadedFromTheTitleShowsTheSameChoice) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    Session s(GameValuesOf(program), testing_support::SampleGameOptions(program));
    ASSERT_TRUE(testing_support::CtrlThroughTheNotices(s));
    s.Backend().SetKeyRepeat(false);
    ASSERT_TRUE(testing_support::StartNewGame(s));
    ASSERT_TRUE(ClickOnToTheChoice(s));
    const Choice before = Shown(s);
    ASSERT_EQ(before.options.size(), 3u);

    // Saved from the window's save button over the choice.
    ClickRect(s, kWindowButtonRects[2]);
    ASSERT_TRUE(CtrlUntilInput(s, ModeSave));
    ChooseSlot22(s, ModeSave);
    s.Tick(2);
    ASSERT_TRUE(std::filesystem::exists(s.SavePath(program == Program::First ? "savefile22.sav" : "save_file22.sav")));
    s.Backend().MouseDown(10, 10, platform::KeyRButton);
    s.Tick(1);
    s.Backend().MouseUp(10, 10, platform::KeyRButton);
    ASSERT_TRUE(s.TickUntil(ChoiceWaits, 100)) << "back at the choice";

    // Played on past the choice, then to the title, and loaded from there.
    const std::string next = TakeTheFirstOption(s);
    ASSERT_FALSE(next.empty());
    ASSERT_TRUE(LeaveForTheTitle(s));
    ClickRect(s, TitleLayoutOf(program).ItemRects[TitleScreen::kLoad - 1]);
    ASSERT_TRUE(CtrlUntilInput(s, ModeLoad));
    ChooseSlot22(s, ModeLoad);
    ASSERT_TRUE(s.TickUntil(ChoiceWaits, 1000));
    const Choice after = Shown(s);
    size_t differ = 0;
    for (size_t i = 0; i < before.screen.size(); ++i) differ += before.screen[i] != after.screen[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ";
    EXPECT_EQ(after.options, before.options);
    EXPECT_EQ(after.history, before.history);
    EXPECT_EQ(after.at, before.at);
    EXPECT_EQ(after.vars, before.vars);
    EXPECT_TRUE(s.Boxes().empty());

    // The story goes on from it as it did.
    EXPECT_EQ(TakeTheFirstOption(s), next);
    if (program == Program::Second) {
      // The first day is reached: a new game now asks where to start.
      ASSERT_TRUE(LeaveForTheTitle(s));
      ClickRect(s, TitleLayoutOf(program).ItemRects[TitleScreen::kNewGame - 1]);
      ASSERT_TRUE(s.TickUntil([] { return TheApp->Modes.ScreenState(ModeStartMenu) == StartMenu::kInput; }, 2000));
      EXPECT_EQ(TheStartMenu->EntryCount, 2);
      ClickRect(s, TheStartMenu->Entries[1]);
      ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeMessage; }, 2000));
      EXPECT_STREQ(TheApp->ScriptName, GameValuesOf(program).Story.StartMenuEntries[1].Script.c_str());
    }
  }
}

}  // namespace
