// Each program played headless on the sample game with Ctrl held from the title on: new
// game, the whole story at full speed (Ctrl skips every timed mode; an unread message
// still waits for its click, the choice for the player's pick and the backlog for the
// right button) through the stage modes and the ending caption, and back to the title.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/core/App.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "scenario/history/BacklogScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;

// A click as a hand gives it: the pointer at rest on the spot, the button down for one
// frame, let go before the next.
void Click(Session& s, int x, int y, uint32_t button) {
  s.MoveMouse(x, y);
  s.Tick(1);
  s.Backend().MouseDown(x, y, button);
  s.Tick(1);
  s.Backend().MouseUp(x, y, button);
}

TEST(SampleRun, CtrlHeldFromTheTitleThroughEveryStageModeToTheEndingCaptionAndBack) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    // The closing rolls, which Ctrl does not shorten before their route is finished, are
    // stood in for.
    Session s(GameValuesOf(program), testing_support::SampleGameWithoutEndings(program));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(testing_support::CtrlThroughTheNotices(s));

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(testing_support::StartNewGame(s));
    s.PressKey(platform::KeyControl);  // held, the window repeating it
    std::set<uint8_t> entered;
    bool caption = false;
    const bool back = s.TickUntil(
        [&] {
          entered.insert(TheApp->AppMode);
          caption = caption || TheApp->AppMode == ModeEndingCaption;
          const Scenario& story = *TheScenario;
          if (TheApp->AppMode == ModeMessage && story.SubState == 3) {
            Click(s, 400, 300, platform::KeyLButton);
          } else if (TheApp->AppMode == ModeChoice && story.SubState == 1) {
            const Rect& first = story.ChoiceRects[0];
            Click(s, (first.left + first.right) / 2, (first.top + first.bottom) / 2, platform::KeyLButton);
          } else if (TheApp->AppMode == ModeBacklog && TheBacklogScreen && TheBacklogScreen->State == 2) {
            Click(s, 10, 590, platform::KeyRButton);
          }
          return caption && TheApp->AppMode == ModeTitle;
        },
        20000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    s.ReleaseKey(platform::KeyControl);
    ASSERT_TRUE(back) << "the story did not end in the title after its ending caption; stuck in mode " << int(TheApp->AppMode) << " state " << int(TheScenario->SubState) << " script " << TheApp->ScriptName;
    for (uint8_t mode : {ModeTransition, ModeScreenEffect, ModeDayCaption, ModeEndingCaption, ModePan, ModeSprites})
      EXPECT_TRUE(entered.count(mode)) << "mode " << int(mode) << " was never entered";
    EXPECT_TRUE(s.Boxes().empty());
    RecordProperty(program == Program::First ? "first_seconds" : "second_seconds", std::to_string(seconds));
    std::printf("%s program: title to title in %.2f s of real time\n", program == Program::First ? "first" : "second",
                seconds);
    ASSERT_TRUE(s.TickUntil([] { return TheApp->Modes.ScreenState(ModeTitle) == TitleScreen::kInput; }, 1000));
  }
}

}  // namespace
