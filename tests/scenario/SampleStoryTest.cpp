// The sample game's story, run headless from its first script as the title's new game
// starts it (its opening movie in the fake movie window), in the program's own message
// window, waits, voice start, choice and backlog: the player clicks whenever a message or
// the click wait waits for it, takes the choice's first option and leaves the backlog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/font/Font.h"
#include "games/GameValues.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "scenario/history/BacklogScreen.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/SampleLook.h"

namespace {

TEST(SampleStory, RunsFromItsStartThroughTheChainToTheEnd) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(program));
    std::vector<std::string> shown;  // each message as it waits, after its speaker's name
    std::vector<uint32_t> waits;
    std::vector<uint8_t> modes;  // the waits' and the voice start's, in order
    std::vector<std::string> offered;
    int backlogs = 0;
    int32_t heightAtHarbourEnd = 0, heightAfterBacklog = 0;
    // Each frame takes a little time, as a real one does, so the timed stage modes end.
    auto endings = std::make_shared<std::vector<uint8_t>>();
    testing_support::SessionOptions options = testing_support::SampleGameWithoutEndings(program, endings);
    options.FrameCost = 16;
    testing_support::Session session(GameValuesOf(program), options);
    ASSERT_TRUE(session.Started());
    TheScenario->LoadScript("start.s");
    TheApp->AppMode = ModeScript;
    auto click = [&](int x = 400, int y = 300, uint32_t button = platform::KeyLButton) {
      session.MoveMouse(x, y);
      session.Tick(1);
      session.Backend().MouseDown(x, y, button);
      session.Tick(1);
      session.Backend().MouseUp(x, y, button);
    };
    uint8_t last = TheApp->AppMode;
    for (int frame = 0; frame < 20000 && TheApp->AppMode != ModeTitle; ++frame) {
      Scenario& story = *TheScenario;
      const uint8_t mode = TheApp->AppMode;
      if (mode != last && (mode == ModeWait || mode == ModeWaitClick || mode == ModeVoiceStart)) {
        modes.push_back(mode);
        if (mode == ModeWait) waits.push_back(story.StageTime);
      }
      last = mode;
      if (mode == ModeMessage && story.SubState == 3) {
        shown.push_back(story.SpeakerName.value_or("") + *story.MessageText);
        if (story.MessageId == 6) heightAtHarbourEnd = TheFont->Size();
        if (story.MessageId == 29) heightAfterBacklog = TheFont->Size();
        if (story.MessageId == 10) {
          EXPECT_EQ(TheApp->CharFace[3], 2) << "the face code's face";
        }
        click();
      } else if (mode == ModeWaitClick && story.SubState == 1) {
        click();
      } else if (mode == ModeChoice && story.SubState == 1) {
        for (int k = 0; k < story.ChoiceCount; ++k) offered.push_back(*story.ChoiceTexts[k]);
        const Rect& first = story.ChoiceRects[0];
        click((first.left + first.right) / 2, (first.top + first.bottom) / 2);
      } else if (mode == ModeBacklog && TheBacklogScreen && TheBacklogScreen->State == 2) {
        ++backlogs;
        click(10, 590, platform::KeyRButton);
      } else {
        session.Tick(1);
      }
    }
    ASSERT_EQ(TheApp->AppMode, ModeTitle);

    const std::string bell = Sjis("遠くで鐘がひとつ鳴った。");
    const std::vector<std::string> expected = {
        Sjis("夜明け前の港町に、静かな霧が流れていた。"),
        Sjis("ミオ「……あれ、もう朝？　まだ灯台の明かりが見えるよ」"),
        Sjis("カイ「#f(3)[2]#えっ、<灯台<とうだい>がまだ点いてる？　もう夜明けなのに」"),
        Sjis("ミオは小さく笑って、海のほうを指さした。∬00"),
        Sjis("ミオ「ほら、見て。#v(0)mio0002.ogg##s32#あれ#s24#が、わたしたちの船」"),
        Sjis("港の朝はいつも静かだ。けれど今日は胸の奥がざわめいて、言葉にならない予感が、波のように寄せては返していた。"),
        bell,
        bell,
        bell,
        Sjis("続いて汽笛が鳴った。＄今日という日が、ゆっくりと始まろうとしている。"),
        Sjis("ミオ「行こう。船が出るまで、あと少しだけ」"),
        Sjis("霧の向こうで、灯台の光がゆっくりと消えていった。"),
        Sjis("ミオ「船が出るまで、どこで待とうか？」"),
        Sjis("灯台の螺旋階段を上ると、海の向こうに朝日が見えた。"),
        Sjis("ミオ「結局、みんなここに戻ってきちゃうね」"),
        Sjis("灯台から見た朝日が、まだ目に残っている。"),
        Sjis("ここまでのことを、少し振り返ってみよう。"),
        Sjis("霧が晴れて、船が港を出ていく。"),
        Sjis("夜の港。窓の明かりが水面に揺れている。"),
        Sjis("ミオ「灯りがついた。……カモメ、まだ起きてるんだね」"),
        Sjis("地面が揺れた。遠くで何かが光った気がする。"),
        Sjis("灯台から桟橋まで、湾はまだ眠っていた。"),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(waits, std::vector<uint32_t>{1000});
    EXPECT_EQ(modes, (std::vector<uint8_t>{ModeVoiceStart, ModeWaitClick, ModeWait}));
    EXPECT_STREQ(TheScenario->TextCodeVoice, "mio0002.ogg");
    EXPECT_EQ(heightAtHarbourEnd, 24) << "the taller word's height was set back";
    EXPECT_EQ(heightAfterBacklog, 26) << "as the backlog leaves it";
    EXPECT_EQ(TheFont->Size(), 24) << "as the ending caption leaves it";
    // The opening movie played first, to its end, in the fake movie window.
    const std::vector<std::string>& movie = session.Movies().calls;
    ASSERT_FALSE(movie.empty());
    EXPECT_EQ(movie.front(), "open " + platform::CurrentDirectory() + "\\op.mpg");
    EXPECT_EQ(std::count(movie.begin(), movie.end(), "play 0"), 1);
    EXPECT_EQ(movie.back(), "destroy");
    EXPECT_EQ(offered, (std::vector<std::string>{Sjis("灯台へ行く"), Sjis("市場へ行く"), Sjis("港で待つ")}));
    EXPECT_EQ(backlogs, 1);
    // The story ends through the program's closing rolls: the first program's of the
    // lighthouse, the second's staff pictures, end roll and epilogue.
    EXPECT_STREQ(TheApp->ScriptName, "ending.s");
    const std::vector<uint8_t> firstEndings{ModeCredits1}, secondEndings{ModeCredits1, ModeCredits2, ModeCredits3};
    EXPECT_EQ(*endings, program == Program::First ? firstEndings : secondEndings);
    EXPECT_EQ(TheScenario->ScriptVars[0], 0);
    EXPECT_EQ(TheScenario->ScriptVars[1], 1) << "the first branch";
    EXPECT_EQ(TheScenario->MessageId, 33u);
    EXPECT_TRUE(session.Boxes().empty());
  }
}

}  // namespace
