// The music room in a headless program: what it opens on, the tracks under the pointer
// and chosen, the toggle whose place moves with its form, and each way out by program,
// always leaving the title music playing.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ModeTable.h"
#include "engine/font/Font.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "tests/screens/MuseumFixture.h"

namespace {

using namespace museum_test;

// The value is compared with the screen's own states, such as BgmRoomScreen::kExit.
int RoomState() { return TheApp->Modes.ScreenState(ModeBgmRoom); }
// Tracks count from 0 while the file names count from 1: Track(4) plays m05.ogg and Track(22)
// plays m23.ogg.
Rect Track(int t) { return BgmRoomScreen::TrackRect(t); }
// The look passed as TrackCell's first argument; the track index is the second.
enum { kNormal = 0, kPointer = 1, kSelected = 2 };
// The toggle's picture shows at the play form's corner.
uint32_t ToggleShown() { return Shown(BgmRoomScreen::kPlayRect.left + 2, BgmRoomScreen::kPlayRect.top + 2); }

// The story left a piece playing, named as its music command names it.
void PlayStoryMusic(Session& s, Program p, const char* name) {
  // Writes a small script, runs it and returns once it has settled in its wait, with the music
  // started. ASSERT_TRUE returns from the enclosing function, so this helper has to return void.
  ScriptWriter tune(p);
  tune.PlayBgm(name, true);
  // The long wait holds the script in ModeWait, the mode the last line ticks towards, so the tune
  // is still playing when the caller opens the room.
  tune.Wait(100000);
  WriteScript(s.Folder(), p, "tune.s", tune);
  TheScenario->LoadScript("tune.s");
  s.EnterMode(ModeScript);
  ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeWait; }, 20));
}

const Program kPrograms[] = {Program::First, Program::Second};

TEST(BgmRoom, OpensOnTheTitlesTrackPlayingAndLeavesItPlaying) {
  for (Program p : kPrograms) {
    SCOPED_TRACE(First(p) ? "first" : "second");
    auto s = Start(p);
    s->EnterMode(ModeTitle);
    // Kept for its identity alone: the same pointer later means the same sound carried on, a
    // different one that it was started anew.
    const BgmSound* title = CurrentBgm.get();
    Open(*s, ModeBgmRoom);
    EXPECT_EQ(TheBgmRoomScreen->Selected, BgmRoomScreen::kTitleTrack);
    EXPECT_EQ(ShownAt(Track(1)), TrackCell(kSelected, 1));
    // A track not yet touched shows the room's base picture; its kNormal cell appears once a
    // highlight or selection has been taken off it.
    EXPECT_EQ(ShownAt(Track(0)), kRoomBase);
    // The rows seen in these tests are 0 for the play form at rest, 1 for the stop form at rest
    // and 3 for the stop form under the pointer.
    EXPECT_EQ(ToggleShown(), ToggleRow(1)) << "the stop form";
    EXPECT_EQ(CurrentBgm.get(), title) << "opening starts and stops nothing";
    RightClick(*s);
    EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu) << "a right click leaves at once";
    EXPECT_EQ(CurrentBgm.get(), title) << "the title music plays on, not restarted";
    EXPECT_EQ(TheFont->Size(), 24);
  }
}

TEST(BgmRoom, TracksHighlightUnderThePointerAndPlayWhenChosen) {
  auto s = Start(Program::First);
  s->EnterMode(ModeTitle);
  Open(*s, ModeBgmRoom);
  PointAt(*s, Track(4));
  EXPECT_EQ(ShownAt(Track(4)), TrackCell(kPointer, 4));
  // One move checks two things: track 4 loses its highlight, and track 1, being selected, does not
  // take the pointer look.
  PointAt(*s, Track(1));
  EXPECT_EQ(ShownAt(Track(4)), TrackCell(kNormal, 4));
  EXPECT_EQ(ShownAt(Track(1)), TrackCell(kSelected, 1)) << "the selected track keeps its look";

  ClickOn(*s, Track(4));
  EXPECT_EQ(MusicFile(), "m05.ogg");
  EXPECT_EQ(PlayingBgm(), "m05.ogg");
  EXPECT_EQ(ShownAt(Track(4)), TrackCell(kSelected, 4));
  EXPECT_EQ(ShownAt(Track(1)), TrackCell(kNormal, 1));
  // Chosen again, it starts from its beginning.
  const BgmSound* first = CurrentBgm.get();
  // The file name is the same both times, so only a changed sound object can show the restart.
  ClickOn(*s, Track(4));
  EXPECT_NE(CurrentBgm.get(), first);
  EXPECT_EQ(MusicFile(), "m05.ogg");
}

TEST(BgmRoom, TheTogglesPlaceMovesWithItsForm) {
  auto s = Start(Program::First);
  s->EnterMode(ModeTitle);
  Open(*s, ModeBgmRoom);
  // Playing: the stop form from x 380; x 350 is not on it.
  s->MoveMouse(350, 510);
  s->Tick(1);
  EXPECT_EQ(TheBgmRoomScreen->ToggleHover, 0);
  // x 400 lies on both forms, since the stop form starts at 380 and the play form reaches 420. A
  // click there hits the toggle whichever form it has.
  s->MoveMouse(400, 510);
  s->Tick(1);
  EXPECT_EQ(ToggleShown(), ToggleRow(3));
  ClickAt(*s, 400, 510);
  EXPECT_EQ(TheBgmRoomScreen->Playing, 0);
  EXPECT_EQ(CurrentBgm, nullptr) << "stopped";
  EXPECT_EQ(PlayingBgm(), "m02.ogg") << "still recorded as playing";
  // The track loses its selected look but is still remembered, as the click on the play form below
  // brings m02.ogg back.
  EXPECT_EQ(ShownAt(Track(1)), TrackCell(kNormal, 1));
  EXPECT_EQ(ToggleShown(), ToggleRow(3)) << "its picture waits for the pointer to move off";
  // Stopped: the play form up to x 420, so x 350 is on it now and x 400 still.
  s->MoveMouse(350, 510);
  s->Tick(1);
  EXPECT_EQ(TheBgmRoomScreen->ToggleHover, 1);
  // y 560 is below the toggle, so this move ends the hover and lets the resting play form be drawn
  // at last.
  s->MoveMouse(350, 560);
  s->Tick(1);
  EXPECT_EQ(ToggleShown(), ToggleRow(0)) << "left: the play form at rest";
  ClickAt(*s, 350, 510);
  EXPECT_EQ(TheBgmRoomScreen->Playing, 1);
  EXPECT_EQ(MusicFile(), "m02.ogg") << "the selected track resumes from its beginning";
  EXPECT_EQ(ShownAt(Track(1)), TrackCell(kSelected, 1));
}

TEST(BgmRoom, ChoosingATrackWhileStoppedPlaysItAndShowsTheStopForm) {
  auto s = Start(Program::First);
  s->EnterMode(ModeTitle);
  Open(*s, ModeBgmRoom);
  ClickAt(*s, 400, 510);  // stop
  // The pointer leaves the toggle to reach the track, so the stop form is expected at rest, row 1,
  // and not row 3 as after a click on the toggle itself.
  ClickOn(*s, Track(22));
  EXPECT_EQ(TheBgmRoomScreen->Playing, 1);
  EXPECT_EQ(MusicFile(), "m23.ogg");
  EXPECT_EQ(ToggleShown(), ToggleRow(1));
}

// One way of leaving the room: what is done there first, how it is left, and whether the title
// music has to be started again.
struct ExitRow {
  const char* name;
  int track;   // chosen before leaving, -1 none
  bool stop;   // the toggle stopped it
  bool right;  // left by a right click, else by back
  // True when the sound playing after the exit is not the one from just before it. The title's
  // track still playing is the one case that needs no restart.
  bool restarts;
};
// The room opens on the story's m05, which BgmName names.
const ExitRow kExits[] = {
    {"the story's track playing, back", -1, false, false, true},
    {"the story's track stopped, right click", -1, true, true, true},
    {"the title's track playing, right click", 1, false, true, false},
    {"the title's track stopped, back", 1, true, false, true},
};

TEST(BgmRoom, LeavesWithTheTitleMusicPlayingByEachProgramsRules) {
  for (Program p : kPrograms)
    for (const ExitRow& row : kExits) {
      SCOPED_TRACE(std::string(First(p) ? "first: " : "second: ") + row.name);
      // A new session for each row keeps the music and the recorded names of one exit from
      // reaching the next.
      auto s = Start(p);
      PlayStoryMusic(*s, p, "m05.ogg");
      Open(*s, ModeBgmRoom);
      // The track is chosen before the toggle is clicked, because choosing one while stopped would
      // start the music again.
      if (row.track >= 0) ClickOn(*s, Track(row.track));
      if (row.stop) ClickAt(*s, 400, 510);
      // Null when the toggle has stopped the music. The check during the exit is then skipped, and
      // any sound found afterwards counts as a restart.
      const BgmSound* before = CurrentBgm.get();
      if (row.right) {
        // The button is pressed directly so that the ticks can be counted: the first reaches
        // kExit, the second the menu. After the RightClick helper the menu is already showing.
        s->Backend().MouseDown(20, 20, platform::KeyRButton);
      } else {
        PointAt(*s, BgmRoomScreen::kBackRect);
        EXPECT_EQ(ShownAt(BgmRoomScreen::kBackRect), RoomBack(true));
        s->Backend().MouseDown(744, 550, platform::KeyLButton);
      }
      s->Tick(1);
      EXPECT_EQ(RoomState(), BgmRoomScreen::kExit) << "no fade of the screen";
      if (before) {
        EXPECT_EQ(CurrentBgm.get(), before) << "a track other than the title's fades until the exit";
      }
      s->Tick(1);
      EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
      EXPECT_EQ(MusicFile(), "m02.ogg");
      EXPECT_EQ(PlayingBgm(), "m02.ogg");
      EXPECT_EQ(CurrentBgm.get() != before, row.restarts);
      // In the third row the first program plays m02.ogg in the room and leaves without a restart,
      // yet the name stays m05.ogg: choosing a track does not write it, the restart on leaving
      // does.
      EXPECT_EQ(BgmName(), row.restarts && First(p) ? "m02.ogg" : "m05.ogg") << "only the first program writes it";
    }
}

TEST(BgmRoom, OpensOnTheTrackThatPlaysAndOnTheTitlesStoppedWhenNoneDoes) {
  auto s = Start(Program::First);
  PlayStoryMusic(*s, Program::First, "m05.ogg");
  Open(*s, ModeBgmRoom);
  EXPECT_EQ(TheBgmRoomScreen->Selected, 4);
  EXPECT_EQ(TheBgmRoomScreen->Playing, 1);
  EXPECT_EQ(ShownAt(Track(4)), TrackCell(kSelected, 4));
  EXPECT_EQ(ShownAt(Track(1)), kRoomBase);
  RightClick(*s);
  EXPECT_EQ(MusicFile(), "m02.ogg");

  // Music that is none of the tracks: the title's track, stopped, so leaving starts it.
  ScriptWriter quiet;
  // The first visit left m02.ogg playing in this same session, so a script has to silence it
  // before the room is opened again.
  quiet.StopBgm();
  quiet.Wait(100000);
  WriteScript(s->Folder(), Program::First, "quiet.s", quiet);
  TheScenario->LoadScript("quiet.s");
  s->EnterMode(ModeScript);
  ASSERT_TRUE(s->TickUntil([] { return TheApp->AppMode == ModeWait; }, 20));
  Open(*s, ModeBgmRoom);
  EXPECT_EQ(TheBgmRoomScreen->Selected, BgmRoomScreen::kTitleTrack);
  // Contrast with the test below, where there is no sound either but a recorded name makes the
  // room open as playing.
  EXPECT_EQ(TheBgmRoomScreen->Playing, 0);
  EXPECT_EQ(ToggleShown(), ToggleRow(0));
  RightClick(*s);
  EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
  EXPECT_EQ(MusicFile(), "m02.ogg");
}

TEST(BgmRoom, WithMusicOffTracksAreChosenButNothingSounds) {
  auto s = Start(Program::First, With(Defaults(), {{kBgmOffAt, 1}}));
  s->EnterMode(ModeTitle);
  // Makes sure the setting took effect: entering the title has started no sound, so the null
  // checks below mean something.
  ASSERT_EQ(CurrentBgm, nullptr);
  Open(*s, ModeBgmRoom);
  EXPECT_EQ(TheBgmRoomScreen->Playing, 1) << "the title's name is recorded";
  ClickOn(*s, Track(3));
  EXPECT_EQ(ShownAt(Track(3)), TrackCell(kSelected, 3));
  EXPECT_EQ(CurrentBgm, nullptr);
  RightClick(*s);
  EXPECT_EQ(CurrentBgm, nullptr);
  // Leaving puts the title's name back in the record after track 3 was chosen, even though no
  // sound is made.
  EXPECT_EQ(PlayingBgm(), "m02.ogg");
  EXPECT_TRUE(s->Boxes().empty());
}

}  // namespace
