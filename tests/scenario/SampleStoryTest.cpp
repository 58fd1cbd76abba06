// The sample game's story, run headless from its first script as the title's new game
// starts it (its opening movie in the fake movie window), until the message window lands: the window and the wait are stood in for
// by steps that record what they were handed and go back to the script, as a click and
// the end of the wait would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "games/GameValues.h"
#include "platform/Files.h"
#include "scenario/Scenario.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/SampleLook.h"

namespace {

TEST(SampleStory, RunsFromItsStartThroughTheChainToTheEnd) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(program));
    std::vector<std::string> shown;
    std::vector<uint32_t> waits;
    testing_support::SessionOptions options = testing_support::SampleGameOptions(program);
    options.RegisterModes = [&](ModeTable& table) {
      table.RegisterStory(ModeMessage, [&] {
        shown.push_back(*TheScenario->MessageText);
        TheApp->AppMode = ModeScript;
      });
      table.RegisterStory(ModeWait, [&] {
        waits.push_back(TheScenario->StageTime);
        TheApp->AppMode = ModeScript;
      });
    };
    testing_support::Session session(GameValuesOf(program), options);
    ASSERT_TRUE(session.Started());
    TheScenario->LoadScript("start.s");
    TheApp->AppMode = ModeScript;
    ASSERT_TRUE(session.TickUntil([] { return TheApp->AppMode == ModeTitle; }, 2000));

    const std::string bell = Sjis("遠くで鐘がひとつ鳴った。");
    const std::vector<std::string> expected = {
        Sjis("夜明け前の港町に、静かな霧が流れていた。"),
        Sjis("＃ミオ"),
        Sjis("「……あれ、もう朝？　まだ灯台の明かりが見えるよ」"),
        bell,
        bell,
        bell,
        Sjis("続いて汽笛が鳴った。＄今日という日が、ゆっくりと始まろうとしている。"),
        Sjis("＃ミオ"),
        Sjis("「行こう。船が出るまで、あと少しだけ」"),
        Sjis("霧の向こうで、灯台の光がゆっくりと消えていった。"),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(waits, std::vector<uint32_t>{1000});
    // The opening movie played first, to its end, in the fake movie window.
    const std::vector<std::string>& movie = session.Movies().calls;
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(movie.front(), "open " + platform::CurrentDirectory() + "\\op.mpg");
    EXPECT_EQ(std::count(movie.begin(), movie.end(), "play 0"), 1);
    EXPECT_EQ(movie.back(), "destroy");
    EXPECT_STREQ(TheApp->ScriptName, "harbor.s");
    EXPECT_EQ(TheScenario->ScriptVars[0], 0);
    EXPECT_EQ(TheScenario->MessageId, 6u);
    EXPECT_TRUE(session.Boxes().empty());
  }
}

}  // namespace
