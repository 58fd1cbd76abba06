// Each program played headless on the sample game as a player plays it: Ctrl through the
// notices, new game on the title, the first message typed character by character, a
// click that completes it and one that advances, and the story's end through the
// program's closing rolls (the second's epilogue last) back at the title (its choice
// taken, its backlog left).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "screens/StuffRoll.h"
#include "second/EpilogueScreen.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;

bool InAClosingRoll() { return TheApp->AppMode >= ModeCredits1 && TheApp->AppMode <= ModeCredits3; }

// The back buffer's pixels, row by row.
std::vector<uint32_t> Pixels(Session& s) {
  std::vector<uint32_t> p;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) p.push_back(s.BackBufferPixel(x, y) & 0xFFFFFF);
  return p;
}

// The frame drew a character inside the area and nowhere else, and the window shows it.
void ExpectDrawnOnlyIn(Session& s, const std::vector<uint32_t>& before, const Rect& area) {
  const std::vector<uint32_t> after = Pixels(s);
  bool changed = false;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const bool inside = PtInRect(area, x, y);
      const bool differs = after[size_t(y) * 800 + x] != before[size_t(y) * 800 + x];
      if (!inside) {
        ASSERT_FALSE(differs) << "drawn outside the repainted area at " << x << "," << y;
        continue;
      }
      changed = changed || differs;
      ASSERT_EQ(s.WindowPixel(x, y) & 0xFFFFFF, after[size_t(y) * 800 + x]) << x << "," << y;
    }
  EXPECT_TRUE(changed) << "nothing drawn at " << area.left << "," << area.top;
}

TEST(NewGameRun, EachProgramPlaysTheSampleFromTheNoticesBackToTheTitle) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    Session s(GameValuesOf(program), testing_support::SampleGameOptions(program));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(testing_support::CtrlThroughTheNotices(s));
    ASSERT_TRUE(testing_support::StartNewGame(s));
    EXPECT_STREQ(TheApp->ScriptName, "start.s");
    EXPECT_EQ(TheScenario->OpenedFrom, 1);

    // The first message is typed one character a frame, each frame repainting only the
    // character it drew and sleeping as the text speed says (speed 2: 100 ms).
    ASSERT_EQ(TheScenario->SubState, 2);
    ASSERT_TRUE(TheScenario->MessageText);
    const std::string text = *TheScenario->MessageText;
    const uint32_t id = TheScenario->MessageId;
    ASSERT_EQ(ConfigData->ReadFlag(id), 0);
    const int height = 24;
    for (int frame = 0; frame < 4; ++frame) {
      SCOPED_TRACE(frame);
      const uint32_t index = TheScenario->TextIndex;
      const uint32_t before = s.Now();
      const std::vector<uint32_t> shown = Pixels(s);
      s.Tick(1);
      ASSERT_EQ(TheScenario->SubState, 2);
      EXPECT_GT(TheScenario->TextIndex, index);
      EXPECT_GE(s.Now() - before, 100u);
      const Rect dirty = TheApp->DirtyRect;
      EXPECT_LE(dirty.right - dirty.left, height + 2);
      EXPECT_LE(dirty.bottom - dirty.top, height + 2);
      ExpectDrawnOnlyIn(s, shown, dirty);
    }
    ASSERT_LT(TheScenario->TextIndex, text.size());

    // A click completes the text at once; it is used up, so the message stays.
    s.Backend().MouseDown(10, 10, platform::KeyLButton);
    s.Tick(1);
    EXPECT_EQ(TheScenario->SubState, 3);
    EXPECT_EQ(TheScenario->TextIndex, text.size());
    EXPECT_EQ(TheMouse->Left, 0);
    s.Backend().MouseUp(10, 10, platform::KeyLButton);
    s.Tick(5);
    EXPECT_EQ(TheApp->AppMode, ModeMessage);
    EXPECT_EQ(TheScenario->SubState, 3);
    EXPECT_EQ(ConfigData->ReadFlag(id), 0);

    // A second click advances: the message is read and the script goes on.
    s.Backend().MouseDown(10, 10, platform::KeyLButton);
    s.Tick(1);
    EXPECT_EQ(TheApp->AppMode, ModeScript);
    EXPECT_EQ(TheScenario->SubState, 0);
    EXPECT_EQ(ConfigData->ReadFlag(id), 1);
    s.Backend().MouseUp(10, 10, platform::KeyLButton);
    s.Tick(1);

    // Clicked on to its end, the story closes through the program's rolls: each runs its
    // minutes to its own music, waits for a click and hands back to the script, and the
    // story returns to the title, which wipes it.
    ASSERT_TRUE(s.TickUntil(
        [&] {
          if (InAClosingRoll()) return true;
          testing_support::ClickToGoOn(s);
          return false;
        },
        3000));
    std::vector<uint8_t> rolls;
    std::vector<std::string> music;
    // Whether each roll put its credits on the screen's middle row at some time.
    std::vector<bool> shown;
    // The epilogue's lines named their speakers and played their voices, the petals fell
    // and the final picture stood until its time was up.
    bool named = false, voiced = false, petals = false, finalPicture = false;
    // The endings run minutes: on a slow machine, 50 ms a frame, with the sound played as
    // the time passes.
    s.Backend().SetFrameCost(42);
    s.Audio()->SetCapturing(false);
    for (int chunk = 0; chunk < 2000 && TheApp->AppMode != ModeTitle; ++chunk) {
      const uint8_t mode = TheApp->AppMode;
      if (!InAClosingRoll()) {
        s.Tick(1);
        continue;
      }
      if (mode == ModeCredits3 && TheEpilogueScreen) {
        const EpilogueScreen& e = *TheEpilogueScreen;
        voiced = voiced || (CurrentVoice && !CurrentVoice->IsFinished());
        if (e.State == EpilogueScreen::kText && e.TextStep == EpilogueScreen::kTyping)
          for (int x = 24; x < 200 && !named; ++x) named = (s.WindowPixel(x, 428) & 0xFFFFFF) == 0xFEFEFE;
        if (e.State == EpilogueScreen::kPetalPhase && e.Inner == EpilogueScreen::kCredits)
          for (int x = 0; x < 800 && !petals; ++x) petals = (s.WindowPixel(x, 100) & 0xFFFFFF) != 0xFFFFFF;
        finalPicture = finalPicture || (e.State == EpilogueScreen::kPetalPhase && e.Inner == EpilogueScreen::kHoldFinal);
      }
      if (rolls.empty() || rolls.back() != mode) {
        rolls.push_back(mode);
        shown.push_back(false);
      }
      if (TheScenario->PlayingBgm && (music.empty() || music.back() != *TheScenario->PlayingBgm))
        music.push_back(*TheScenario->PlayingBgm);
      // Once the story's last picture has gone: scrolling, or holding a staff picture.
      const int state = TheApp->Modes.ScreenState(mode);
      if (!shown.back() && (state == StuffRoll::kScroll || state == StuffRoll::kHold))
        for (int x = 160; x < 640; ++x) shown.back() = shown.back() || (s.WindowPixel(x, 300) & 0xFFFFFF) != 0;
      const uint32_t before = s.Now();
      if (state == StuffRoll::kWaitClick && mode != ModeCredits3)
        testing_support::ClickToGoOn(s);
      else
        s.Tick(20);
      s.Audio()->Advance((s.Now() - before) * 44100 / 1000);
    }
    ASSERT_EQ(TheApp->AppMode, ModeTitle);
    const bool first = program == Program::First;
    const std::vector<uint8_t> firstRolls{ModeCredits1}, secondRolls{ModeCredits1, ModeCredits2, ModeCredits3};
    EXPECT_EQ(rolls, first ? firstRolls : secondRolls);
    EXPECT_EQ(shown, std::vector<bool>(rolls.size(), true));
    EXPECT_EQ(named, !first);
    EXPECT_EQ(voiced, !first);
    EXPECT_EQ(petals, !first);
    EXPECT_EQ(finalPicture, !first);
    const std::vector<std::string> firstMusic{"m23.ogg"}, secondMusic{"m12.ogg", "m13.ogg"};
    EXPECT_EQ(music, first ? firstMusic : secondMusic);
    // The route counts as finished: the next time its roll may be skipped.
    EXPECT_EQ(ConfigData->RouteFlags[first ? 3 : 0], 1);
    EXPECT_TRUE(s.Boxes().empty());
    s.Tick(1);  // the title's first frame
    EXPECT_EQ(TheApp->BacklogCount, 0);
    EXPECT_EQ(TheApp->ScriptName[0], 0);
    ASSERT_TRUE(s.TickUntil([] { return TheApp->Modes.ScreenState(ModeTitle) == TitleScreen::kInput; }, 1000));
    EXPECT_TRUE(s.Running());
  }
}

}  // namespace
