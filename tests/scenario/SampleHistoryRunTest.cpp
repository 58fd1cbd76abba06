// Both programs played headless through the sample game as a player plays it: past the
// notices, a new game from the title, the messages clicked away, the choice taken by a
// click in one run and by the keys in another, the log review opened and closed, the
// backlog left, to the story's end.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Mouse.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "scenario/choice/ChoiceLayout.h"
#include "scenario/history/BacklogEntries.h"
#include "scenario/history/BacklogScreen.h"
#include "scenario/history/LogReviewScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/SampleLook.h"

namespace {

using testing_support::Session;

class Player {
 public:
  explicit Player(Program program) : program_(program), session_(GameValuesOf(program), testing_support::SampleGameWithoutEndings(program)) {}

  Session& session() { return session_; }

  void Hold(uint32_t key) {
    session_.PressKey(key);
    session_.Tick();
    session_.ReleaseKey(key);
    session_.Tick();
  }
  void Click(int x, int y, uint32_t button = platform::KeyLButton) {
    session_.MoveMouse(x, y);
    session_.Tick();
    session_.Backend().MouseDown(x, y, button);
    session_.Tick();
    session_.Backend().MouseUp(x, y, button);
    session_.Tick();
  }

  // Past the notices with Ctrl held, then a new game from the title.
  void NewGame() {
    ASSERT_TRUE(testing_support::CtrlThroughTheNotices(session_));
    session_.Backend().SetKeyRepeat(false);
    ASSERT_TRUE(testing_support::StartNewGame(session_));
  }

  // A message, the click wait or a voice code's wait for the voice before is waiting
  // for a click.
  static bool WaitsForAClick() {
    const uint8_t mode = TheApp->AppMode;
    return (mode == ModeMessage && TheScenario->SubState == 3) || (mode == ModeWaitClick && TheScenario->SubState == 1) ||
           (mode == ModeVoiceStart && TheScenario->SubState == 0);
  }
  // Clicks each message away until the mode comes.
  void ReadUntil(uint8_t mode) {
    for (int guard = 0; guard < 5000 && TheApp->AppMode != mode; ++guard) {
      if (WaitsForAClick())
        Click(300, 300);
      else
        session_.Tick();
    }
    ASSERT_EQ(TheApp->AppMode, mode);
  }
  // Until the message with this text waits for its click.
  void ReadUntilShown(const std::string& text) {
    for (int guard = 0; guard < 5000; ++guard) {
      if (TheApp->AppMode == ModeMessage && TheScenario->SubState == 3 && TheScenario->MessageText == text) return;
      if (WaitsForAClick())
        Click(300, 300);
      else
        session_.Tick();
    }
    FAIL() << "never shown";
  }

  int BarY(int k) const { return ChoiceLayoutOf(program_).BarY(k) + 20; }

 private:
  Program program_;
  Session session_;
};

const char* Name(Program p) { return p == Program::First ? "first program" : "second program"; }

TEST(SampleHistoryRun, AChoiceByClickTheLogReviewByKeyAndTheBacklog) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    Player p(program);
    ASSERT_NO_FATAL_FAILURE(p.NewGame());
    ASSERT_NO_FATAL_FAILURE(p.ReadUntil(ModeChoice));
    ASSERT_TRUE(p.session().TickUntil([] { return TheScenario->SubState == 1; }));
    p.Click(400, p.BarY(2));
    ASSERT_NO_FATAL_FAILURE(p.ReadUntilShown(Sjis("市場には、漁から戻った船の魚が並んでいた。")));
    EXPECT_EQ(TheScenario->ScriptVars[1], 2);
    EXPECT_EQ(TheScenario->RoutePoints[0], 0);
    EXPECT_EQ(TheScenario->RoutePoints[1], 2) << "as the content's table says";

    // The Left key opens the review on the taken choice, a right click closes it.
    p.Hold(platform::KeyLeft);
    ASSERT_EQ(TheApp->AppMode, ModeLogReview);
    EXPECT_EQ(BacklogField(*TheApp, BacklogText, TheLogReviewScreen->ShownEntry - 1),
              "\x81\xA6\x81\x40" + Sjis("市場へ行く") + "\x81\x40\x81\xA6");
    p.Click(300, 300, platform::KeyRButton);
    p.session().Tick(2);
    EXPECT_EQ(TheApp->AppMode, ModeMessage);

    ASSERT_NO_FATAL_FAILURE(p.ReadUntilShown(Sjis("市場のにぎわいが、まだ耳に残っている。")));
    ASSERT_NO_FATAL_FAILURE(p.ReadUntil(ModeBacklog));
    ASSERT_TRUE(p.session().TickUntil([] { return TheBacklogScreen && TheBacklogScreen->State == 2; }));
    p.Click(300, 300, platform::KeyRButton);
    ASSERT_NO_FATAL_FAILURE(p.ReadUntilShown(Sjis("霧が晴れて、船が港を出ていく。")));
    // Clicked on through the night scene to the story's end.
    ASSERT_NO_FATAL_FAILURE(p.ReadUntil(ModeTitle));
    EXPECT_TRUE(p.session().Boxes().empty());
  }
}

TEST(SampleHistoryRun, AChoiceByKeysAndTheLogReviewByTheWheel) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    Player p(program);
    ASSERT_NO_FATAL_FAILURE(p.NewGame());
    ASSERT_NO_FATAL_FAILURE(p.ReadUntil(ModeChoice));
    ASSERT_TRUE(p.session().TickUntil([] { return TheScenario->SubState == 1; }));
    p.session().MoveMouse(20, 20);
    p.Hold(platform::KeyDown);  // from none to the last option
    EXPECT_EQ(TheScenario->HotChoice, 3);
    p.Hold(platform::KeyReturn);
    ASSERT_NO_FATAL_FAILURE(p.ReadUntilShown(Sjis("港のベンチに座って、出航を告げる汽笛を待った。")));
    EXPECT_EQ(TheScenario->RoutePoints[0], 1);
    EXPECT_EQ(TheScenario->RoutePoints[1], 1);

    // The wheel away opens the review; stepping newer past its first entry closes it.
    p.session().Wheel(1);
    p.session().Tick(3);
    ASSERT_EQ(TheApp->AppMode, ModeLogReview);
    p.session().Wheel(-1);
    p.session().Tick(3);
    EXPECT_EQ(TheApp->AppMode, ModeMessage);
    EXPECT_EQ(TheScenario->SubState, 3);

    // Neither counter reached 2: the line of an undecided morning.
    ASSERT_NO_FATAL_FAILURE(p.ReadUntilShown(Sjis("どこへ行くとも決めないまま、朝が来ていた。")));
  }
}

}  // namespace
