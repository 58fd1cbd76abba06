// The scene replay screen in a headless program: the scenes locked until the story
// unlocks them, the title music it keeps or starts, the empty history, and a replay run
// from the choice to the script's end back on the screen, or ended early by the message
// window's question. The second program's build shows its scenes open and starts nothing.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ModeTable.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "tests/screens/MuseumFixture.h"

namespace {

using namespace museum_test;
using Look = SceneReplayScreen::Look;

// The state number of the scene replay screen; the tests watch it because the mode stays
// ModeSceneReplay through the fades and the input state alike.
int ReplayState() { return TheApp->Modes.ScreenState(ModeSceneReplay); }
// Scenes are numbered from 1 here while kSceneRects counts from 0: scene 3 reads element 2. k must
// be at least 1, as 0 would index before the array.
const Rect& SceneRect(int k) { return SceneReplayScreen::kSceneRects[k - 1]; }

// Covers locked, resting and highlighted looks in turn, then leaving by the back button.
TEST(SceneReplay, OnlyUnlockedScenesHighlightAndCanBeChosen) {
  // Unlocked takes indexes from 0, so 1 opens scene 2 and the other four stay locked.
  auto s = Start(Program::First, With(Defaults(), Unlocked({1})));  // scene 2
  EnterFromTheTitle(*s);
  Open(*s, ModeSceneReplay);
  // The second argument of ReplayCell is the look: 0 locked, 1 unlocked at rest, 2 highlighted.
  // Only k == 2 expects look 1.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ShownAt(SceneRect(k)), ReplayCell(k, k == 2 ? 1 : 0)) << k;
  EXPECT_EQ(ShownAt(SceneReplayScreen::kBackRect), kReplayBase) << "back at rest is the base picture's";

  PointAt(*s, SceneRect(1));
  EXPECT_EQ(TheSceneReplayScreen->Hot, 0) << "a locked scene never highlights";
  EXPECT_EQ(ShownAt(SceneRect(1)), ReplayCell(1, 0));
  // The click on a locked scene must leave the state at kInput, so no fade begins and the player
  // can go on choosing.
  ClickOn(*s, SceneRect(1));
  EXPECT_EQ(ReplayState(), SceneReplayScreen::kInput);

  PointAt(*s, SceneRect(2));
  EXPECT_EQ(ShownAt(SceneRect(2)), ReplayCell(2, 2));
  // Straight onto back: back highlighted and the scene back at rest in the same frame.
  PointAt(*s, SceneReplayScreen::kBackRect);
  EXPECT_EQ(ShownAt(SceneRect(2)), ReplayCell(2, 1));
  EXPECT_EQ(ShownAt(SceneReplayScreen::kBackRect), ReplayBack(true));
  ClickOn(*s, SceneReplayScreen::kBackRect);
  EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu) << "back returns at once";
  EXPECT_EQ(MusicFile(), "m02.ogg") << "the music goes on";
}

// Two cases in one session: entering with the title music already playing, then entering while a
// script's music plays.
TEST(SceneReplay, KeepsTheTitleMusicAndReplacesAnyOther) {
  auto s = Start(Program::First);
  EnterFromTheTitle(*s);
  const BgmSound* title = CurrentBgm.get();
  ASSERT_NE(title, nullptr);
  Open(*s, ModeSceneReplay);
  // The sound object is compared, not the file name, since a restarted m02.ogg would have the same
  // name.
  EXPECT_EQ(CurrentBgm.get(), title) << "the title music playing is not restarted";

  // A replay's own music, named as the story's music command names it.
  ScriptWriter tune;
  // The long wait after the music command holds the script in ModeWait, so m05.ogg is still the
  // current music when the screen opens.
  tune.PlayBgm("m05.ogg", true);
  tune.Wait(100000);
  WriteScript(s->Folder(), Program::First, "tune.s", tune);
  TheScenario->LoadScript("tune.s");
  s->EnterMode(ModeScript);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeWait; }, 20));
  ASSERT_EQ(MusicFile(), "m05.ogg");
  ASSERT_EQ(PlayingBgm(), BgmName());
  Open(*s, ModeSceneReplay);
  EXPECT_EQ(MusicFile(), "m02.ogg") << "other music gives way to the title's";
  EXPECT_EQ(PlayingBgm(), "m02.ogg");
  EXPECT_EQ(BgmName(), "m02.ogg");
}

// The history is checked right after the mode is entered. The text is checked along with the
// count, so resetting the count alone would not pass. Index 2 is the last of the three entries
// counted.
TEST(SceneReplay, EmptiesTheHistorySoAReplayStartsWithoutOne) {
  auto s = Start(Program::First);
  EnterFromTheTitle(*s);
  TheApp->BacklogCount = 3;
  std::snprintf(TheApp->Backlog[BacklogText][2], kBacklogTextLength, "an old message");
  s->EnterMode(ModeSceneReplay);
  EXPECT_EQ(TheApp->BacklogCount, 0);
  EXPECT_EQ(TheApp->Backlog[BacklogText][2][0], 0);
}

// The scene's script: its own music, one message, then back to the screen it came from.
ScriptWriter SceneScript() {
  // The script serves both ways of running it: in a replay the branch jumps over End to EndReplay,
  // which leads back to the screen; otherwise it falls through to End.
  ScriptWriter w;
  w.PlayBgm("m04.ogg", true);
  w.SetMessageId(10);
  w.Text(platform::Utf8ToSjis("思い出の場面。"));
  ScriptWriter::Label replay = w.NewLabel();
  w.IfReplay(replay);
  w.End();
  w.Place(replay);
  w.EndReplay();
  return w;
}

// Clicks at most twice, because one click may not be enough to end the message. After each click
// it runs up to 200 frames, until the message is gone or SubState is at least 2. The mode is
// tested before each click, so none falls on whatever follows the message. It reports nothing
// itself; the caller checks where the script went.
void ClickTheMessageAway(Session& s) {
  for (int i = 0; i < 2 && TheApp->AppMode == ModeMessage; ++i) {
    ClickAt(s, 400, 300);
    s.TickUntil([] { return TheApp->AppMode != ModeMessage || TheScenario->SubState >= 2; }, 200);
  }
}

// Follows one replay all the way round: click, fade, script, message, and the screen again with
// its own music.
TEST(SceneReplay, AChosenSceneFadesToBlackStopsTheMusicAndReplaysItsScriptBackToTheScreen) {
  auto s = Start(Program::First, With(Defaults(), Unlocked({2})), [](const std::filesystem::path& f) {
    WriteScript(f, Program::First, ReplayScript(3), SceneScript());
  });
  EnterFromTheTitle(*s);
  Open(*s, ModeSceneReplay);
  PointAt(*s, SceneRect(3));
  ClickOn(*s, SceneRect(3));
  EXPECT_EQ(ReplayState(), SceneReplayScreen::kFadeOut);
  EXPECT_EQ(MusicFile(), "m02.ogg") << "the music plays through the fade";
  // Moves the clock past the fade in one step, so ten frames are enough to see the mode change.
  s->AdvanceTime(1000);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode != ModeSceneReplay; }, 10));
  EXPECT_EQ(Shown(400, 300), 0u) << "the screen went black";
  EXPECT_EQ(CurrentBgm, nullptr) << "the music stopped";
  EXPECT_FALSE(TheScenario->PlayingBgm);
  EXPECT_STREQ(TheApp->ScriptName, ReplayScript(3).c_str());
  // The replay mode is what sends the script's IfReplay branch to EndReplay instead of End.
  EXPECT_EQ(TheScenario->ReplayMode, 1);

  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState >= 2; }, 300));
  EXPECT_EQ(MusicFile(), "m04.ogg") << "the replay brings its own music";
  ClickTheMessageAway(*s);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeSceneReplay; }, 50)) << "the replay's end";
  Open(*s, ModeSceneReplay);
  EXPECT_EQ(MusicFile(), "m02.ogg") << "the title music again after the replay's own";
  EXPECT_EQ(ShownAt(SceneRect(3)), ReplayCell(3, 1));
}

// The same button is clicked twice, with Cancel and then Ok, to show that only Ok ends the replay.
TEST(SceneReplay, TheWindowsEndButtonAsksAndOnOkReturnsToTheScreen) {
  auto s = Start(Program::First, With(Defaults(), Unlocked({0})), [](const std::filesystem::path& f) {
    WriteScript(f, Program::First, ReplayScript(1), SceneScript());
  });
  EnterFromTheTitle(*s);
  Open(*s, ModeSceneReplay);
  ClickOn(*s, SceneRect(1));
  s->AdvanceTime(1000);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, 300));
  const Rect end = TheScenario->WindowButtonRects[3];
  PointAt(*s, end);
  // The answer is set before the click because the box opens and is answered within the click's
  // two frames. Boxes keeps the earlier ones, so its size goes from 1 to 2.
  s->Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
  ClickOn(*s, end);
  ASSERT_EQ(s->Boxes().size(), 1u);
  EXPECT_EQ(s->Boxes()[0].text, platform::Utf8ToSjis("シーン再生を中断しますか？"));
  EXPECT_EQ(TheApp->AppMode, ModeMessage) << "Cancel leaves the replay running";
  s->Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
  ClickOn(*s, end);
  ASSERT_EQ(s->Boxes().size(), 2u);
  // The mode changes before the screen has reached state 2, so both are waited for before the
  // music is checked.
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeSceneReplay && ReplayState() == 2; }, 300));
  EXPECT_EQ(MusicFile(), "m02.ogg");
}

// Unlike the back button, which has already changed the mode when its click ends, a right click
// leaves through kFadeOut, and the mode holds until the fade's time has passed.
TEST(SceneReplay, ARightClickFadesToBlackBeforeTheExtrasMenu) {
  auto s = Start(Program::First);
  EnterFromTheTitle(*s);
  Open(*s, ModeSceneReplay);
  RightClick(*s);
  EXPECT_EQ(ReplayState(), SceneReplayScreen::kFadeOut);
  EXPECT_EQ(TheApp->AppMode, ModeSceneReplay);
  s->AdvanceTime(1000);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode != ModeSceneReplay; }, 10));
  EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
  EXPECT_EQ(Shown(400, 300), 0u);
  EXPECT_EQ(MusicFile(), "m02.ogg");
}

// Nothing is unlocked in the configuration here, yet all five scenes rest in look 1. A chosen
// scene fades out and the screen begins again, with the mode, history and music as they were.
TEST(SceneReplay, TheSecondProgramShowsItsScenesOpenAndStartsNothing) {
  auto s = Start(Program::Second);
  s->EnterMode(ModeTitle);
  const BgmSound* title = CurrentBgm.get();
  TheApp->BacklogCount = 2;
  Open(*s, ModeSceneReplay);
  EXPECT_EQ(TheApp->BacklogCount, 2) << "no history is emptied";
  EXPECT_EQ(CurrentBgm.get(), title) << "nor is the music touched";
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ShownAt(SceneRect(k)), ReplayCell(k, 1)) << k;
  PointAt(*s, SceneRect(4));
  EXPECT_EQ(ShownAt(SceneRect(4)), ReplayCell(4, 2));
  ClickOn(*s, SceneRect(4));
  s->AdvanceTime(1000);
  // State 0 comes between the two runs of the screen; one more frame brings it to kFadeIn.
  ASSERT_TRUE(s->TickUntil([] { return ReplayState() == 0; }, 10));
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeSceneReplay) << "the screen starts over";
  EXPECT_EQ(ReplayState(), SceneReplayScreen::kFadeIn);
  EXPECT_EQ(CurrentBgm.get(), title);
}

TEST(SceneReplay, AnUnlockedSceneWhoseScriptTheContentDoesNotNameDoesNotPlay) {
  auto s = Start(Program::First, With(Defaults(), Unlocked({4})), [](const std::filesystem::path& f) {
    std::string text = ContentText(Program::First);
    // Cuts the whole line for scene 5: 2 characters for the number and space, the script's name,
    // and 1 for the line end. If the line were not there, find would give npos and erase would
    // throw.
    text.erase(text.find("5 " + ReplayScript(5) + "\n"), 2 + ReplayScript(5).size() + 1);
    testing_support::WriteFile(f / "content.txt", std::vector<uint8_t>(text.begin(), text.end()));
  });
  EnterFromTheTitle(*s);
  Open(*s, ModeSceneReplay);
  PointAt(*s, SceneRect(5));
  EXPECT_EQ(ShownAt(SceneRect(5)), ReplayCell(5, 2)) << "it highlights as unlocked";
  ClickOn(*s, SceneRect(5));
  // The highlight depends on the unlocking alone, but playing also needs a script name. Without
  // one the state stays kInput, the title music goes on and no box appears.
  EXPECT_EQ(ReplayState(), SceneReplayScreen::kInput) << "the click is used up";
  EXPECT_EQ(MusicFile(), "m02.ogg");
  EXPECT_TRUE(s->Boxes().empty());
}

}  // namespace
