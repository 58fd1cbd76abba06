// The opening movie of mode 24 in a headless program: the fake movie window for its
// steps, skips and failures, the real one for a damaged file and the sample's own movie.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "games/GameValues.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MoviePicture.h"
#include "scenario/Scenario.h"
#include "screens/MoviePlayer.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"
#include "tools/script/ScriptWriter.h"

namespace {

using testing_support::SampleGameOptions;
using testing_support::Session;
using testing_support::SessionOptions;

// The order counts: the tests compare this list with the last three calls the fake window
// recorded, so a close before the stop would fail.
const std::vector<std::string> kCloseCalls = {"stop", "close", "destroy"};

// With `realWindow` false the session keeps the fake window, whose recorded calls, length and
// colour the tests read and set through Movies().
SessionOptions MovieOptions(bool realWindow = false, Program program = Program::First) {
  SessionOptions options = SampleGameOptions(program);
  options.RealMovieWindow = realWindow;
  return options;
}

// The caution picture in the back buffer and the window, as the story leaves a picture
// behind before its set-mode command; the script the story goes on with after the movie
// waits in a loop.
void ShowCaution(Session& s) {
  // The script's one command jumps to its own position, so the story stays in ModeScript once the
  // movie is over and draws nothing over the picture being checked. It goes into both programs'
  // script folders because the session may run either.
  ScriptWriter loop;
  loop.Goto(loop.Here());
  for (const char* folder : {"script/loop.s", "script2/loop.s"}) s.Write(folder, loop.Stored());
  TheScenario->LoadScript("loop.s");
  s.EnterMode(ModeCaution);
  s.EnterScreenState(1, 5000);
  s.Tick(1);
  // The later checks for black mean something only if the picture was not black before. A failure
  // here leaves this helper alone; the calling test runs on, already marked as failed.
  ASSERT_NE(s.BackBufferPixel(400, 300), 0u);
}

uint8_t Mode() { return TheApp->AppMode; }
// Without a player the answer is -1, so a comparison with a state fails in the ordinary way
// instead of reading through a null pointer.
int PlayerState() { return TheMoviePlayer ? TheMoviePlayer->State : -1; }

// When fewer than `n` calls were recorded, std::min limits the range to those there are. The
// comparison then fails on the shorter list, and the start iterator never falls before the first
// call.
std::vector<std::string> LastCalls(const Session& s, size_t n) {
  const auto& calls = const_cast<Session&>(s).Movies().calls;
  return std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(std::min(n, calls.size())), calls.end());
}

// Four points stand for the whole window: two opposite corners, the centre and one towards the
// lower left.
bool WindowIsBlack(Session& s) {
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}, {100, 500}})
    if (s.WindowPixel(x, y) != 0) return false;
  return true;
}

}  // namespace

TEST(MoviePlayer, PlaysZoomedToItsEndThenTheStoryGoesOnFromBlack) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first program" : "second program");
    Session s(GameValuesOf(program), MovieOptions(false, program));
    ShowCaution(s);
    platform::FakeMovieScript& movie = s.Movies();
    // The length is set before the mode is entered, because entering already opens the movie.
    movie.lengthMs = 3000;

    s.EnterMode(ModeMovie);
    // Entering the mode does the open step itself, without a frame: one call is recorded and the
    // player already stands at kPlay. Zoom and play follow in the first frame.
    ASSERT_EQ(movie.calls.size(), 1u);
    EXPECT_EQ(movie.calls[0], "open " + platform::CurrentDirectory() + "\\op.mpg");
    EXPECT_EQ(PlayerState(), MoviePlayer::kPlay);

    s.Tick(1);
    EXPECT_EQ(LastCalls(s, 2), (std::vector<std::string>{"zoom 125", "play 0"}));
    const uint32_t started = s.Now();

    s.Tick(1);
    // A 640 x 480 movie at 125 % covers the whole client area; the back buffer still holds
    // the caution picture, which the window does not show.
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(s.WindowPixel(x, y), movie.colour);
    EXPECT_NE(s.BackBufferPixel(400, 300), movie.colour);

    ASSERT_TRUE(s.TickUntil([] { return Mode() != ModeMovie; }));
    EXPECT_EQ(Mode(), ModeScript);
    // The two bounds catch both a movie cut short and one that hangs: leaving may come at most 200
    // ms after the 3000 ms of its length.
    EXPECT_GE(s.Now() - started, 3000u);
    EXPECT_LT(s.Now() - started, 3200u);
    EXPECT_EQ(LastCalls(s, 3), kCloseCalls);
    EXPECT_EQ(movie.windowsAlive, 0);
    EXPECT_EQ(s.BackBufferPixel(400, 300), 0u);
    EXPECT_TRUE(WindowIsBlack(s)) << "the black back buffer is presented whole";
    EXPECT_TRUE(s.Boxes().empty());
  }
}

TEST(MoviePlayer, CtrlInAnyStateEndsTheMovieInTheNextFrame) {
  for (uint8_t state : {MoviePlayer::kOpen, MoviePlayer::kPlay, MoviePlayer::kWait}) {
    SCOPED_TRACE(static_cast<int>(state));
    Session s(GameValuesOf(Program::First), MovieOptions());
    ShowCaution(s);
    // Entering the mode runs the open step, so kOpen can't be met afterwards. Ctrl must be down
    // before EnterMode for that state, and no frame is needed to see the result.
    if (state == MoviePlayer::kOpen) {
      s.PressKey(platform::KeyControl);
      s.EnterMode(ModeMovie);
    } else {
      s.EnterMode(ModeMovie);
      // EnterMode leaves the player at kPlay, and one frame takes it on to kWait. The assertion
      // below makes sure the key really meets the state under test.
      if (state == MoviePlayer::kWait) s.Tick(1);
      ASSERT_EQ(PlayerState(), state);
      s.PressKey(platform::KeyControl);
      s.Tick(1);
    }
    EXPECT_EQ(Mode(), ModeScript);
    EXPECT_EQ(TheMouse->Ctrl, 0) << "the skip lets go of Ctrl";
    EXPECT_EQ(s.BackBufferPixel(400, 300), 0u);
    if (state == MoviePlayer::kOpen) {
      EXPECT_TRUE(s.Movies().calls.empty()) << "no movie is opened";
    } else {
      EXPECT_EQ(LastCalls(s, 3), kCloseCalls);
    }
    EXPECT_EQ(s.Movies().windowsAlive, 0);
  }
}

// Unlike Ctrl, which ends the movie within one frame, this skip takes two: the first moves the
// player from kWait to kClose, the second closes the window and returns to the script.
TEST(MoviePlayer, TheRightButtonOrEscapeSkipsWhilePlaying) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "right button");
    Session s(GameValuesOf(Program::First), MovieOptions());
    s.EnterMode(ModeMovie);
    s.Tick(2);
    ASSERT_EQ(PlayerState(), MoviePlayer::kWait);
    if (escape)
      s.PressKey(platform::KeyEscape);
    else
      s.Backend().MouseDown(300, 300, platform::KeyRButton);
    s.Tick(1);
    EXPECT_EQ(PlayerState(), MoviePlayer::kClose);
    EXPECT_EQ(TheMouse->Right, 0);
    s.Tick(1);
    EXPECT_EQ(Mode(), ModeScript);
    EXPECT_EQ(LastCalls(s, 3), kCloseCalls);
  }
}

TEST(MoviePlayer, AMovieOfLengthZeroEndsInTheFirstWaitStep) {
  Session s(GameValuesOf(Program::First), MovieOptions());
  s.Movies().lengthMs = 0;
  s.EnterMode(ModeMovie);
  s.Tick(1);
  ASSERT_EQ(PlayerState(), MoviePlayer::kWait);
  // The length of 0 is reached at position 0, so a single wait step is enough to move on to
  // kClose.
  s.Tick(1);
  EXPECT_EQ(PlayerState(), MoviePlayer::kClose);
  s.Tick(1);
  EXPECT_EQ(Mode(), ModeScript);
}

TEST(MoviePlayer, AMovieThatCannotBeOpenedShowsTheBoxAndTheStoryGoesOn) {
  std::vector<uint8_t> noise(100000);
  // The noise is computed, not random, so each run meets the same damaged file. A byte is bits 11
  // to 18 of the product: index 0 gives 0, index 1 gives 239.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 11);
  const struct {
    const char* name;
    bool realWindow;
    int bytes;  // -1: no file; 0: noise; n: the sample's movie cut to n bytes
  } cases[] = {
      {"missing", false, -1},
      {"missing, real window", true, -1},
      {"damaged", true, 0},
      {"cut in its head", true, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(GameValuesOf(Program::First), MovieOptions(c.realWindow));
    // The file is removed or replaced after the session has set up its folder and before EnterMode
    // opens the movie. Either step in another place would leave the sample's whole movie to be
    // played.
    const std::filesystem::path movie = s.Folder() / "op.mpg";
    if (c.bytes < 0) std::filesystem::remove(movie);
    if (c.bytes == 0) s.Write("op.mpg", noise);
    if (c.bytes > 0) {
      std::vector<uint8_t> whole = testing_support::ReadFile(movie);
      whole.resize(static_cast<size_t>(c.bytes));
      s.Write("op.mpg", whole);
    }
    ShowCaution(s);
    s.EnterMode(ModeMovie);
    // The box comes up while the mode is being entered, before any frame has run.
    ASSERT_EQ(s.Boxes().size(), 1u);
    EXPECT_EQ(s.Boxes()[0].text, "MOVIE");
    EXPECT_EQ(s.Boxes()[0].caption, "Error");
    EXPECT_EQ(s.Boxes()[0].buttons, platform::BoxButtons::Ok);
    s.Tick(3);  // play without a window, a wait that finds length 0, close
    EXPECT_EQ(Mode(), ModeScript);
    EXPECT_EQ(s.BackBufferPixel(400, 300), 0u);
    s.Tick(1);
    EXPECT_TRUE(WindowIsBlack(s));
    // The count is still 1: the steps that run on without a window report nothing more.
    EXPECT_EQ(s.Boxes().size(), 1u);
  }
}

TEST(MoviePlayer, TheMoviesPathHasNoLengthLimit) {
  testing_support::TempGameFolder outer("ostrel-movie-path");
  std::filesystem::path deep = outer.Path();
  // Six nested folders of 50 letters add more than 300 characters, past the classic Windows limit
  // of 260, while each single name stays short enough for the file system.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  SessionOptions options = MovieOptions();
  options.Folder = deep;
  Session s(GameValuesOf(Program::First), options);
  s.EnterMode(ModeMovie);
  // This guards the test itself: with a shorter path, the checks below would pass without proving
  // anything.
  ASSERT_GT(platform::CurrentDirectory().size(), 300u);
  EXPECT_TRUE(s.Boxes().empty());
  EXPECT_EQ(s.Movies().windowsAlive, 1);
}

TEST(MoviePlayer, WhileItPlaysTheWindowIsLeftToTheMovieAltEnterDoesNothingAndFramesOnlySleep) {
  Session s(GameValuesOf(Program::First), MovieOptions());
  ShowCaution(s);
  s.EnterMode(ModeMovie);
  s.Tick(2);
  const uint32_t colour = s.Movies().colour;
  ASSERT_EQ(s.WindowPixel(400, 300), colour);

  s.AltEnter();
  s.Tick(1);
  EXPECT_EQ(s.Backend().FullScreenSwitches(), 0);
  EXPECT_EQ(ConfigData->FullScreen, 0);

  // The window is uncovered and asks to be painted: the back buffer is not copied in.
  s.Backend().Invalidate(platform::Rect{0, 0, 800, 600});
  s.Pump();
  EXPECT_EQ(s.WindowPixel(400, 300), colour);
  // The frames invalidate nothing of their own, and only sleep their 8 ms.
  const uint32_t before = s.Now();
  s.Tick(1);
  EXPECT_TRUE(s.Backend().PendingPaint().Empty());
  // The frame takes exactly 8 ms, so nothing else in it moves the clock.
  EXPECT_EQ(s.Now() - before, 8u);
}

TEST(MoviePlayer, QuittingDuringTheMovieLetsItsWindowGo) {
  Session s(GameValuesOf(Program::First), MovieOptions());
  s.EnterMode(ModeMovie);
  s.Tick(2);
  s.RequestClose(platform::BoxResult::Ok);
  s.Tick(3);
  EXPECT_FALSE(s.Running());
  // Quitting goes through the same three calls in the same order as a movie that ends by itself.
  EXPECT_EQ(LastCalls(s, 3), kCloseCalls);
  EXPECT_EQ(s.Movies().windowsAlive, 0);
}

TEST(MoviePlayer, TheSampleMoviePlaysInTheWindowWithItsSound) {
  Session s(GameValuesOf(Program::First), MovieOptions(true));
  ShowCaution(s);
  s.EnterMode(ModeMovie);
  s.Tick(1);  // play: the movie starts, then 100 ms pass
  // The clock now stands kSettleMs after the start, so subtracting that gives the start. With 100
  // ms here and a next frame of 8 ms, `at` below becomes 108 - 8 = 100.
  const uint32_t started = s.Now() - MoviePlayer::kSettleMs;
  s.Tick(1);
  const uint32_t at = s.Now() - 8 - started;  // the wait step read the position before its frame's sleep

  // The window shows the movie's picture due then, drawn as the movie window draws it.
  auto decoder = platform::MovieDecoder::Open("op.mpg");
  ASSERT_TRUE(decoder);
  platform::MovieVideoFrame due;
  // Keeps the last picture whose time is not after `at` and stops at the first later one; sound
  // blocks are passed over. With pictures at 80 and 120 ms and `at` 100, the one at 80 stays in
  // `due`. Reaching the end first fails the test.
  for (;;) {
    platform::MovieVideoFrame picture;
    platform::MovieAudioBlock sound;
    const auto got = decoder->Next(picture, sound);
    ASSERT_NE(got, platform::MovieDecoder::Got::End);
    if (got != platform::MovieDecoder::Got::Video) continue;
    if (picture.timeMs > at) break;
    due = std::move(picture);
  }
  // `due` has no frame if even the first picture lies after `at`.
  ASSERT_TRUE(due.frame);
  platform::MoviePicture expected(800, 600);
  expected.Draw(*due.frame, MoviePlayer::kZoomPercent);
  for (auto [x, y] : {std::pair{0, 0}, {123, 456}, {400, 300}, {799, 599}})
    EXPECT_EQ(s.WindowPixel(x, y), expected.PixelAt(x, y)) << x << "," << y;

  // Its tone plays through the mixer while it plays, and stops with it.
  s.Audio()->ClearCaptured();
  s.Audio()->Advance(22050);
  const auto& played = s.Audio()->Captured();
  int loud = 0;
  // Every second captured value is looked at, and only those beyond 1000 in size count, so silence
  // or a faint rest of sound can't reach the 5000 asked for below.
  for (size_t i = 0; i < played.size(); i += 2) loud += std::abs(played[i]) > 1000;
  EXPECT_GT(loud, 5000);

  s.PressKey(platform::KeyControl);
  s.Tick(1);
  EXPECT_EQ(Mode(), ModeScript);
  // Drops what was captured while the movie still played, so the zeros demanded below concern only
  // the time after the skip.
  s.Audio()->ClearCaptured();
  s.Audio()->Advance(4410);
  for (int16_t v : s.Audio()->Captured()) ASSERT_EQ(v, 0);
}
