// The day caption and the ending caption, driven by scripts in a headless program.
#include <gtest/gtest.h>

#include <memory>

#include "engine/font/Font.h"
#include "platform/GlyphFace.h"
#include "platform/Keys.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

constexpr uint32_t kStage = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The day sheet: two columns of eight 300 x 100 cells, each pixel telling its place.
std::vector<GameFile> DayFiles(Program game = Program::First) {
  return {{SystemFolder(game) + "day.bmp", Coords(600, 800)}};
}

// ScrNo 44 takes the day code plus 8.
ScriptWriter DayScript(uint8_t codeByte, Program game = Program::First) {
  ScriptWriter w = Script(game);
  w.Fill(0, kStage);
  w.ShowDay(codeByte);
  w.End();
  return w;
}

void RunToDay(StageRun& run) {
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModeDayCaption));
  run.Frame(2);  // the split screen, then the opening's clock
  ASSERT_EQ(run.Story().SubState, 2);
}

TEST(DayCaptionMode, HalvesOfTheCellSlideOutOfTheDividingLine) {
  for (Program game : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(game));
    StageRun run(game, DayScript(9 + 8, game), DayFiles(game));
    RunToDay(run);
    EXPECT_EQ(run.Back(100, 100), kBlack);
    EXPECT_EQ(run.Back(100, 500), kWhite);
    run.Advance(992);  // the frame itself sleeps 8 ms: 1000 ms into the opening
    run.Frame();
    // 25 rows of each half: the upper half's first rows above the line, the lower half's
    // last rows below it; code 9 is the cell at (300, 100).
    EXPECT_EQ(CoordOf(run.Back(250, 275)), (Point{300, 100}));
    EXPECT_EQ(CoordOf(run.Back(549, 299)), (Point{599, 124}));
    EXPECT_EQ(CoordOf(run.Back(250, 300)), (Point{300, 175}));
    EXPECT_EQ(CoordOf(run.Back(549, 324)), (Point{599, 199}));
    EXPECT_EQ(run.Back(260, 274), kBlack);
    EXPECT_EQ(run.Back(260, 325), kWhite);
    EXPECT_EQ(run.Back(249, 280), kBlack);
    EXPECT_EQ(run.Back(550, 320), kWhite);
    // A click does not shorten the caption.
    run.Advance(500);
    run.ClickFrame();
    EXPECT_EQ(run.Story().SubState, 2);
    run.Advance(484);
    run.Frame();
    EXPECT_EQ(run.Story().SubState, 3);  // the opening ran its 2000 ms
    run.Frame();
    EXPECT_EQ(CoordOf(run.Back(250, 250)), (Point{300, 100}));
    EXPECT_EQ(CoordOf(run.Back(549, 349)), (Point{599, 199}));
    EXPECT_EQ(run.Story().SubState, 4);
    run.Advance(2000);
    run.ClickFrame();
    EXPECT_EQ(run.Story().SubState, 4);  // held for 3000 ms
    run.Advance(1000);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(run.Back(400, 300), kStage);
    for (int k : {1, 2, 3}) EXPECT_EQ(FrameAt(k), nullptr);
  }
}

TEST(DayCaptionMode, CtrlPassesTheOpeningAndTheHoldInOneFrameEach) {
  StageRun run(Program::First, DayScript(8), DayFiles());
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModeDayCaption));
  run.session->PressKey(platform::KeyControl);
  run.Frame(5);  // split, clock, opening, opened, hold
  EXPECT_EQ(run.Mode(), ModeDayCaption);
  EXPECT_EQ(CoordOf(run.Back(250, 250)), (Point{0, 0}));
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(250, 250), kStage);
}

TEST(DayCaptionMode, ACodeOutsideTheSheetDrawsNoCaption) {
  // Header bytes below 8 wrap to codes of 248 and above; the sheet has 16 cells.
  for (uint8_t codeByte : {uint8_t{3}, uint8_t{8 + 16}, uint8_t{255}}) {
    SCOPED_TRACE(int(codeByte));
    StageRun run(Program::First, DayScript(codeByte), DayFiles());
    RunToDay(run);
    run.Advance(2500);
    run.Frame(2);
    EXPECT_EQ(run.Back(260, 260), kBlack);
    EXPECT_EQ(run.Back(260, 340), kWhite);
    run.Advance(3000);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
  }
}

// Glyphs as boxes filling their cells, so the caption's pixels can be found.
class EndingCaptionMode : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
      platform::GlyphFaceResult result;
      result.face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height * 7 / 8);
      return result;
    });
  }
  void TearDown() override { platform::SetGlyphFaceFactory(nullptr); }

  static ScriptWriter EndingScript() {
    ScriptWriter w = Script();
    w.Fill(0, kStage);
    w.SetMode(ModeEndingCaption);
    w.End();
    return w;
  }
  static void RunToCaption(StageRun& run) {
    run.Start();
    ASSERT_TRUE(run.FramesUntilMode(ModeEndingCaption));
  }
};

// Full coverage blends to a level below the colour itself.
bool IsWhite(uint32_t p) { return p == 0xFEFEFE || p == kWhite; }
bool IsShadow(uint32_t p) { return p == 0x7E7E7E || p == 0x7F7F7F; }

struct Box {
  int left = 800, top = 600, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

TEST_F(EndingCaptionMode, TheLineStartsAt191WithItsShadowTwoPixelsRightAndBelow) {
  StageRun run(Program::First, EndingScript());
  RunToCaption(run);
  run.Frame();
  EXPECT_EQ(TheFont->Size(), 38);

  Box white, grey;
  for (int y = 200; y < 360; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint32_t p = StageRun::FramePixel(1, x, y);
      if (IsWhite(p)) white.Add(x, y);
      if (IsShadow(p)) grey.Add(x, y);
    }
  EXPECT_EQ(white.left, 191);
  EXPECT_EQ(white.right, 191 + 11 * 38 - 1);
  EXPECT_EQ(grey.right, white.right + 2);
  EXPECT_EQ(grey.bottom, white.bottom + 2);
  EXPECT_GE(white.top, 272);
  EXPECT_EQ(StageRun::FramePixel(1, 100, 100), kBlack);
}

TEST_F(EndingCaptionMode, TheLayerWipesInFromTheLeftAndAClickEndsOnlyTheHold) {
  StageRun run(Program::First, EndingScript());
  RunToCaption(run);
  run.Frame();
  run.Advance(3992);  // 4000 ms into the wipe: 400 columns
  run.ClickFrame();
  EXPECT_EQ(run.Story().SubState, 1);  // the click does not shorten the wipe
  EXPECT_EQ(run.Back(399, 100), kBlack);
  EXPECT_EQ(run.Back(400, 100), kStage);
  run.Advance(4000);
  run.Frame();
  EXPECT_EQ(run.Story().SubState, 2);
  EXPECT_EQ(run.Back(790, 100), kBlack);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeEndingCaption);
  run.ClickFrame();  // a click ends the hold at once
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(TheMouse->Left, 0);
  EXPECT_EQ(run.Back(790, 100), kStage);
  EXPECT_EQ(TheFont->Size(), 24);
}

TEST_F(EndingCaptionMode, CtrlShowsTheWholeLayerAtOnceAndLeavesInTheNextFrame) {
  StageRun run(Program::First, EndingScript());
  RunToCaption(run);
  run.session->PressKey(platform::KeyControl);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeEndingCaption);
  EXPECT_EQ(run.Back(790, 590), kBlack);
  bool caption = false;
  for (int y = 272; y < 320; ++y) caption = caption || IsWhite(run.Back(200, y));
  EXPECT_TRUE(caption);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(790, 590), kStage);
}

TEST_F(EndingCaptionMode, TheHoldEndsByItselfAfterFiveSeconds) {
  StageRun run(Program::First, EndingScript());
  RunToCaption(run);
  run.Frame();
  run.Advance(8000);
  run.Frame();
  EXPECT_EQ(run.Story().SubState, 2);
  run.Advance(4990);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeEndingCaption);
  run.Advance(10);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScript);
}

}  // namespace
}  // namespace modes_test
