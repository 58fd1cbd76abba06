// The picture pan, driven by scripts in a headless program.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Keys.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

constexpr uint32_t kStage = 0x0000FF;

std::vector<GameFile> PanFiles(Program game = Program::First) {
  return {{PictureFolder(game) + "wide.bmp", Coords(1600, 1200)}};
}

ScriptWriter PanScript(const PanMove& move, Program game = Program::First) {
  ScriptWriter w = Script(game);
  w.Fill(0, kStage);
  w.LoadImage(move.frame, "wide.bmp");
  Pan(w, move);
  w.End();
  return w;
}

// Runs to the pan's first frame, which starts its clock and draws at time 0.
void RunToPan(StageRun& run) {
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModePan));
  run.Frame();
  ASSERT_EQ(run.Story().SubState, 1);
}

// Where the viewport's top-left lies on the picture, read at a screen point that shows it.
Point Viewport(const StageRun& run, int x = 0, int y = 0) {
  const Point at = CoordOf(run.Back(x, y));
  return {at.x - x, at.y - y};
}

TEST(PanMode, ALeftClickEndsThePanOnlyInTheFirstProgram) {
  for (Program game : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(game));
    StageRun run(game, PanScript({.x1 = 800, .ms = 2000}, game), PanFiles(game));
    RunToPan(run);
    run.Advance(500);
    run.Frame();
    EXPECT_EQ(Viewport(run), (Point{200, 0}));
    run.Advance(500);
    run.ClickFrame();
    if (game == Program::First) {
      EXPECT_EQ(run.Story().SubState, 2);
      EXPECT_EQ(TheMouse->Left, 0);
      EXPECT_EQ(Viewport(run), (Point{200, 0}));  // nothing drawn in the frame it ends
    } else {
      EXPECT_EQ(run.Story().SubState, 1);
      EXPECT_EQ(Viewport(run), (Point{400, 0}));
      EXPECT_EQ(TheMouse->Left, 1);  // not taken
      run.session->PressKey(platform::KeyControl);  // Ctrl still ends it
      run.Frame();
      EXPECT_EQ(run.Story().SubState, 2);
    }
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(Viewport(run), (Point{800, 0}));
    EXPECT_EQ(CoordOf(StageRun::FramePixel(0, 0, 0)), (Point{800, 0}));
    EXPECT_EQ(FrameAt(2), nullptr);
  }
}

// The sine of whole degrees as the table holds it.
double Sin(double degrees) { return std::sin(degrees * 3.141592653589793 * 0.005555555555555556); }

TEST(PanMode, EasingsPlaceTheViewportAlongTheirCurves) {
  // From (100, 50) to (700, 550) in 900 ms: the degree reached is t / 10.
  struct Case {
    uint8_t easing;
    uint32_t t;
    double f;  // the fraction of the way
  };
  const Case cases[] = {
      {0, 450, 0.5},
      {1, 300, Sin(30)},
      {2, 0, 1.0},  // starts at the end point
      {2, 600, Sin(150)},
      {3, 450, std::log10(10 * Sin(45))},
      {4, 100, std::log10(10 * Sin(100))},
      {4, 600, std::log10(10 * Sin(150))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.easing) << " at " << c.t);
    StageRun run(Program::First, PanScript({.easing = c.easing, .x0 = 100, .y0 = 50, .x1 = 700, .y1 = 550, .ms = 900}),
                 PanFiles());
    RunToPan(run);
    if (c.t > 0) {
      run.Advance(c.t);
      run.Frame();
    }
    EXPECT_EQ(Viewport(run), (Point{static_cast<int>(100 + 600 * c.f), static_cast<int>(50 + 500 * c.f)}));
  }
}

TEST(PanMode, LogarithmicEasingsLeaveTheirRangeAndOnlyTheSineOneClampsY) {
  // deg 3: log10(10 sin 3) is negative, the viewport lies left of x0 and the picture's
  // left edge shows 68 columns in; y stays at y0.
  {
    StageRun run(Program::First, PanScript({.easing = 3, .x0 = 100, .y0 = 50, .x1 = 700, .y1 = 550, .ms = 900}),
                 PanFiles());
    RunToPan(run);
    EXPECT_EQ(run.Back(100, 100), 0u);  // deg 0: nothing drawn
    run.Advance(30);
    run.Frame();
    const int x = static_cast<int>(100 + 600 * std::log10(10 * Sin(3)));
    ASSERT_LT(x, 0);
    EXPECT_EQ(CoordOf(run.Back(-x, 0)), (Point{0, 50}));
    EXPECT_EQ(run.Back(-x - 1, 0), 0u);
  }
  // deg 88 of easing 4: past deg 84 f is negative on both axes.
  {
    StageRun run(Program::First, PanScript({.easing = 4, .x0 = 100, .y0 = 50, .x1 = 700, .y1 = 550, .ms = 900}),
                 PanFiles());
    RunToPan(run);
    run.Advance(880);
    run.Frame();
    const double f = std::log10(10 * Sin(178));
    const Point at{static_cast<int>(100 + 600 * f), static_cast<int>(50 + 500 * f)};
    ASSERT_LT(at.y, 0);
    EXPECT_EQ(CoordOf(run.Back(-at.x, -at.y)), (Point{0, 0}));
  }
}

TEST(PanMode, TheFinishShowsTheEndViewTheStageOrTheLastScreenByDrawMode) {
  for (uint8_t draw : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
    SCOPED_TRACE(int(draw));
    StageRun run(Program::First, PanScript({.draw = draw, .x0 = 0, .y0 = 0, .x1 = 600, .y1 = 400, .ms = 1000}),
                 PanFiles());
    RunToPan(run);
    run.Advance(300);
    run.Frame();
    const uint32_t last = run.Back(123, 234);
    run.session->PressKey(platform::KeyControl);
    run.Frame();
    EXPECT_EQ(run.Story().SubState, 2);
    run.Frame();
    EXPECT_EQ(FrameAt(2), nullptr);
    switch (draw) {
      case 2:
        EXPECT_EQ(run.Back(123, 234), kStage);
        EXPECT_EQ(StageRun::FramePixel(0, 123, 234), kStage);
        break;
      case 3:
        EXPECT_EQ(run.Back(123, 234), last);
        EXPECT_EQ(StageRun::FramePixel(0, 123, 234), last);
        break;
      default:
        EXPECT_EQ(Viewport(run, 123, 234), (Point{600, 400}));
        EXPECT_EQ(CoordOf(StageRun::FramePixel(0, 123, 234)), (Point{723, 634}));
        break;
    }
    EXPECT_EQ(run.Mode(), ModePan);
    run.Frame();
    EXPECT_EQ(run.Mode(), ModeScript);
  }
}

TEST(PanMode, FadeInOfOneViewIsACrossFadeFromTheStage) {
  StageRun run(Program::First, PanScript({.draw = 1, .x0 = 300, .y0 = 200, .x1 = 300, .y1 = 200, .ms = 1000}),
               PanFiles());
  RunToPan(run);
  run.Advance(500);
  run.Frame();
  const uint32_t mid = run.Back(0, 0);
  const uint32_t view = CoordColour(300, 200);
  EXPECT_NE(mid, kStage);
  EXPECT_NE(mid, view);
  EXPECT_NEAR(double(mid & 0xFF), (double(kStage & 0xFF) + double(view & 0xFF)) / 2, 3);
}

TEST(PanMode, APanOverTheStageAnEmptyOrAMissingFrameIsSkipped) {
  for (int frame : {0, 5, 32, 255}) {
    SCOPED_TRACE(frame);
    ScriptWriter w = Script();
    w.Fill(0, kStage);
    Pan(w, {.frame = uint8_t(frame), .x1 = 800});
    w.Fill(3, 0xFF0000);
    w.End();
    StageRun run(Program::First, w);
    run.Start();
    for (int i = 0; i < 4; ++i) {
      run.Frame();
      EXPECT_NE(run.Mode(), ModePan);
    }
    EXPECT_EQ(StageRun::FramePixel(3, 0, 0), 0xFF0000u);
    EXPECT_EQ(StageRun::FramePixel(0, 0, 0), kStage);
    EXPECT_TRUE(run.session->Boxes().empty());
  }
}

TEST(PanMode, NoTimeALongStallAndAViewOutsideThePictureEndCleanly) {
  // No time: straight to the finish.
  StageRun zero(Program::First, PanScript({.x1 = 800, .ms = 0}), PanFiles());
  zero.Start();
  ASSERT_TRUE(zero.FramesUntilMode(ModePan));
  zero.Frame();
  EXPECT_EQ(zero.Story().SubState, 2);
  zero.Frame(2);
  EXPECT_EQ(zero.Mode(), ModeScript);
  EXPECT_EQ(Viewport(zero), (Point{800, 0}));

  // A stall (the window in the background) long enough to wrap a 16-bit level ends the
  // pan instead of starting it again.
  StageRun stall(Program::First, PanScript({.x1 = 800, .ms = 1000}), PanFiles());
  RunToPan(stall);
  stall.Advance(257100);
  stall.Frame();
  EXPECT_EQ(stall.Story().SubState, 2);

  // A cross-fade whose viewport reaches past the picture blends only what lies inside.
  StageRun outside(Program::First, PanScript({.draw = 1, .x0 = -700, .y0 = -500, .x1 = 1500, .y1 = 1100, .ms = 1000}),
                   PanFiles());
  RunToPan(outside);
  for (int i = 0; i < 10; ++i) {
    outside.Advance(100);
    outside.Frame();
  }
  outside.Frame(2);
  EXPECT_EQ(outside.Mode(), ModeScript);
}

}  // namespace
}  // namespace modes_test
