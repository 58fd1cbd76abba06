// The screen effects, driven by scripts in a headless program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/Keys.h"
#include "scenario/modes/ScreenEffectMode.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

// Frame 0 is a picture of its own coordinates, so a pixel of the screen tells where of
// the stage it came from.
std::vector<GameFile> StageFiles(Program game = Program::First) {
  return {{PictureFolder(game) + "stage.bmp", Coords(800, 600)}, WindowPicture(game)};
}

ScriptWriter EffectScript(uint8_t kind, uint32_t ms) {
  ScriptWriter w = Script();
  w.LoadImage(0, "stage.bmp");
  w.ScreenEffect(kind, ms);
  w.End();
  return w;
}

// Runs to the effect's set-up frame.
void RunToEffect(StageRun& run) {
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModeScreenEffect));
  run.Frame();  // set-up: nothing is drawn
  ASSERT_EQ(run.Story().SubState, 1);
}

// The shift of the stage on screen, read at the centre.
Point ShiftOf(const StageRun& run) {
  const Point from = CoordOf(run.Back(400, 300));
  return {400 - from.x, 300 - from.y};
}

TEST(ScreenEffectMode, QuakeJumpsBetweenTheFourDiagonalsAndUncoveredStripsKeepTheLastFrame) {
  StageRun run(Program::First, EffectScript(0, 1000), StageFiles());
  RunToEffect(run);
  const Point order[4] = {{-16, -16}, {16, 16}, {16, -16}, {-16, 16}};
  int steps = 0;
  Point last = order[0];
  for (int frame = 0; frame < 300; ++frame) {
    const uint32_t leftStrip = run.Back(5, 300);
    run.Frame();
    if (run.Story().SubState != 1) break;  // the time is over: the finish comes next
    const Point shift = ShiftOf(run);
    EXPECT_EQ(shift, order[run.Story().StepCounter % 4]);
    if (!(shift == last)) ++steps;
    // Moved to the right, the 16 columns on the left are not drawn.
    if (shift.x > 0) {
      EXPECT_EQ(run.Back(5, 300), leftStrip);
    }
    last = shift;
    run.Advance(1);
  }
  run.Frame();
  // The phase steps when more than 96 ms have passed: about ten steps in a second.
  EXPECT_GE(steps, 8);
  EXPECT_LE(steps, 11);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(ShiftOf(run), (Point{0, 0}));
  EXPECT_EQ(CoordOf(run.Back(5, 5)), (Point{5, 5}));
  EXPECT_EQ(FrameAt(1), nullptr);
}

TEST(ScreenEffectMode, FlashesStartOnTheirColourAndAlternateWithTheStage) {
  struct Case {
    uint8_t kind;
    uint32_t colour;
  };
  for (const Case& c : {Case{3, 0xFFFFFF}, Case{4, 0xAE0000}, Case{5, 0x00C0FF}, Case{10, 0}, Case{12, 0}}) {
    SCOPED_TRACE(int(c.kind));
    StageRun run(Program::First, EffectScript(c.kind, 1000), StageFiles());
    RunToEffect(run);
    run.Frame();
    EXPECT_EQ(run.Back(123, 456), c.colour);
    run.Advance(100);  // 108 ms since the step: not yet
    run.Frame();
    EXPECT_EQ(run.Back(123, 456), c.colour);
    run.Advance(20);
    run.Frame();
    EXPECT_EQ(CoordOf(run.Back(123, 456)), (Point{123, 456}));
    run.Advance(121);
    run.Frame();
    EXPECT_EQ(run.Back(123, 456), c.colour);
    run.Advance(1000);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(CoordOf(run.Back(123, 456)), (Point{123, 456}));
    EXPECT_EQ(FrameAt(1), nullptr);
  }
}

// The sideways shift of row i, from where its middle came.
int RowShift(const StageRun& run, int row) { return 400 - CoordOf(run.Back(400, row)).x; }

TEST(ScreenEffectMode, WavesStartFlatAndGrowToFullSizeAfterAFifthOfTheTime) {
  StageRun run(Program::First, EffectScript(7, 10000), StageFiles());
  RunToEffect(run);
  run.Frame();
  // 8 ms into 10 s: the amplitude is still 0.
  for (int row : {0, 90, 300, 599}) EXPECT_EQ(RowShift(run, row), 0) << row;
  run.Advance(1000);  // t about 1 s: a = 1008 x 32 / 2001 = 16
  run.Frame();
  int most = 0;
  for (int row = 0; row < 600; ++row) most = std::max(most, std::abs(RowShift(run, row)));
  EXPECT_EQ(most, 16);
  run.Advance(1500);  // past ms / 5 + 1: full size
  run.Frame();
  const int c = run.Story().StepCounter - 2;  // the counter this frame drew with
  for (int row = 0; row < 600; row += 7) {
    const int h = static_cast<int>(32 * std::sin((c + row) * 3.141592653589793 * 0.005555555555555556));
    EXPECT_EQ(RowShift(run, row), h) << row;
    // A row moved left starts with the column its move brought to the edge.
    if (h < 0) {
      EXPECT_EQ(CoordOf(run.Back(0, row)), (Point{-h, row})) << row;
    }
  }
  run.session->PressKey(platform::KeyControl);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(RowShift(run, 45), 0);
}

TEST(ScreenEffectMode, VerticalWaveNeverTakesSourceRowZeroOrRowsPastTheStage) {
  StageRun run(Program::First, EffectScript(8, 1000), StageFiles());
  RunToEffect(run);
  run.Advance(500);
  for (int frame = 0; frame < 40; ++frame) {
    std::vector<int> before(600);
    for (int row = 0; row < 600; ++row) before[size_t(row)] = CoordOf(run.Back(400, row)).y;
    const int c = run.Story().StepCounter;
    run.Frame();
    for (int row = 0; row < 600; ++row) {
      const int r = row + static_cast<int>(32 * std::sin((c + row) * 3.141592653589793 * 0.005555555555555556));
      const int shown = CoordOf(run.Back(400, row)).y;
      if (r > 0 && r < 600) {
        EXPECT_EQ(shown, r) << row;
      } else {
        EXPECT_EQ(shown, before[size_t(row)]) << row;
      }
      if (row > 0) {
        EXPECT_NE(shown, 0) << row;  // only row 0 itself, from the set-up copy
      }
    }
  }
}

TEST(ScreenEffectMode, WindowKindsRestoreTheAreaAndDrawTheWindowAtEachPhase) {
  struct Case {
    uint8_t kind;
    Point places[4];
  };
  const Case cases[] = {
      {6, {{0, 452}, {0, 460}, {0, 468}, {0, 460}}},
      {14, {{-8, 460}, {0, 460}, {8, 460}, {0, 460}}},
      {15, {{-8, 452}, {8, 468}, {8, 452}, {-8, 468}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StageRun run(Program::First, EffectScript(c.kind, 1000), StageFiles());
    RunToEffect(run);
    for (int phase = 0; phase < 4; ++phase) {
      run.Frame();
      const Point at = c.places[phase];
      EXPECT_EQ(run.Back(at.x + 20, at.y), kWindowColour);
      EXPECT_NE(run.Back(at.x + 20, at.y - 1), kWindowColour);
      if (at.x < 0) {
        EXPECT_EQ(CoordOf(run.Back(795, 470)), (Point{795, 470}));
      }
      if (at.x > 0) {
        EXPECT_EQ(CoordOf(run.Back(3, 470)), (Point{3, 470}));
      }
      run.Advance(97);
    }
    run.session->PressKey(platform::KeyControl);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(run.Back(20, 460), kWindowColour);
    EXPECT_EQ(CoordOf(run.Back(20, 455)), (Point{20, 455}));
  }
}

TEST(ScreenEffectMode, OverlayLaysABlackLayerOverTheComposedPictureOrNothingWithoutOne) {
  for (uint8_t kind : {uint8_t{11}, uint8_t{13}}) {
    for (bool composed : {true, false}) {
      SCOPED_TRACE(int(kind) * 10 + composed);
      ScriptWriter w = Script();
      w.Fill(1, 0xFF0000);
      if (!composed) w.Transition(68, 0);  // the transition leaves Frame 1 empty
      w.ScreenEffect(kind, 100000);
      w.End();
      StageRun run(Program::First, w);
      run.Start();
      ASSERT_TRUE(run.FramesUntilMode(ModeScreenEffect));
      run.Frame(3);  // set-up, one run frame, the finish
      EXPECT_EQ(run.Mode(), ModeScript);
      EXPECT_EQ(run.Story().OverlayKind, kind == 11 ? 1 : 2);
      EXPECT_EQ(StageRun::FramePixel(kOverlayFrame, 10, 10), 0u);
      if (composed) {
        EXPECT_EQ(StageRun::FramePixel(1, 10, 10), 0u);
      } else {
        EXPECT_EQ(FrameAt(1), nullptr);
      }
    }
  }
}

TEST(ScreenEffectMode, UnknownKindWaitsItsTimeAndEmptiesTheComposedPicture) {
  ScriptWriter w = Script();
  w.LoadImage(0, "stage.bmp");
  w.Fill(1, 0xFF0000);
  w.ScreenEffect(16, 300);
  w.End();
  StageRun run(Program::First, w, StageFiles());
  RunToEffect(run);
  const uint32_t before = run.Back(10, 10);
  run.Advance(200);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScreenEffect);
  EXPECT_EQ(run.Back(10, 10), before);
  run.Advance(200);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(10, 10), before);
  EXPECT_EQ(FrameAt(1), nullptr);
}

TEST(ScreenEffectMode, SkipsAndNoTimeGoToTheFinishInTheNextFrame) {
  enum class Input { Click, Ctrl, SkipMode, EffectSkip, NoTime };
  for (Input input : {Input::Click, Input::Ctrl, Input::SkipMode, Input::EffectSkip, Input::NoTime}) {
    SCOPED_TRACE(int(input));
    StageRun run(Program::First, EffectScript(0, input == Input::NoTime ? 0 : 5000), StageFiles());
    RunToEffect(run);
    switch (input) {
      case Input::Click: break;
      case Input::Ctrl: run.session->PressKey(platform::KeyControl); break;
      case Input::SkipMode: run.Story().SkipActive = 1; break;
      case Input::EffectSkip: run.Story().SkipEffects = 1; break;
      case Input::NoTime: break;
    }
    if (input == Input::Click) {
      run.ClickFrame();
    } else {
      run.Frame();
    }
    EXPECT_EQ(run.Story().SubState, 2);
    EXPECT_EQ(TheMouse->Left, 0);
    run.Frame();
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(ShiftOf(run), (Point{0, 0}));
  }
}

}  // namespace
}  // namespace modes_test
