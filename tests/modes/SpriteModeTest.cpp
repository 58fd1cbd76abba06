// The sprite animation, driven by scripts in a headless program.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

constexpr uint32_t kStage = 0x0000FF;
constexpr uint32_t kSprite = 0xC0C0C0;   // 24-bit sprite, 100 x 80
constexpr uint32_t kSprite32 = 0x804020;  // 32-bit opaque sprite, 50 x 40

std::vector<GameFile> SpriteFiles() {
  // These paths lie in the first program's picture folder, which is why the tests below run only
  // Program::First. The scripts name the pictures without the folder.
  return {{"bmp/sprite.bmp", Solid(100, 80, kSprite)}, {"bmp/sprite32.bmp", Solid32(50, 40, 0xFF000000u | kSprite32)}};
}

// The stage filled, slot 0 loaded with the picture and given its start values.
ScriptWriter SpriteScript(const std::string& picture, const SpriteValues& start, uint32_t level) {
  // The script is returned open: the caller still has to add the moves or fades, the SpriteRun
  // that starts the slot, and End.
  ScriptWriter w = Script();
  w.Fill(0, kStage);
  w.LoadSprite(0, picture);
  w.SpriteInit(0, start, level);
  return w;
}

void RunToSprites(StageRun& run) {
  // A failed ASSERT in here returns only from this helper, not from the test that called it. The
  // sprites are first looked for in the frame after this one.
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModeSprites));
  run.Frame();  // the stage on screen
}

bool IsStage(const StageRun& run, int x, int y) { return run.Back(x, y) == kStage; }

TEST(SpriteMode, LinearMoveAtHalfTimeAndNoGhostWhereTheSpriteWas) {
  ScriptWriter w = SpriteScript("sprite.bmp", {0, 0, 100, 80, 0, 0, 100, 80}, 255);
  w.SpriteMove(0, 0, {400, 300, 100, 80, 0, 0, 100, 80}, 1000);
  w.SpriteRun(0);
  w.End();
  StageRun run(Program::First, w, SpriteFiles());
  RunToSprites(run);
  run.Advance(500);  // the run command's frame does not sleep
  run.Frame();
  // 400 x 500 / 1001 and 300 x 500 / 1001, truncated.
  EXPECT_FALSE(IsStage(run, 199, 149));
  // The sprite covers 100 columns from 199 to 298 and 80 rows from 149 to 228. The checks take its
  // first and last pixel, then one pixel outside on the left, top and right, so an error of one in
  // the place or the size shows.
  EXPECT_FALSE(IsStage(run, 298, 228));
  EXPECT_TRUE(IsStage(run, 198, 149));
  EXPECT_TRUE(IsStage(run, 199, 148));
  EXPECT_TRUE(IsStage(run, 299, 149));
  EXPECT_TRUE(IsStage(run, 10, 10));  // the stage is restored under the old place every frame
  // 500 + 600 = 1100 ms, past the 1000 ms of the move, so the sprite must stand at its target and
  // the mode must have handed back to the script.
  run.Advance(600);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_FALSE(IsStage(run, 400, 300));
  EXPECT_FALSE(IsStage(run, 499, 379));
  EXPECT_TRUE(IsStage(run, 199, 149));
  EXPECT_TRUE(IsStage(run, 300, 200));
  // Compared with the stage's colour and not with kSprite, because a 24-bit picture is blended
  // even at level 255 and comes out slightly darker.
  EXPECT_NE(StageRun::FramePixel(0, 450, 350), kStage);  // now part of the stage
  EXPECT_EQ(StageRun::FramePixel(0, 199, 149), kStage);
  EXPECT_EQ(SpriteImage[0], nullptr);
}

TEST(SpriteMode, ASkipOnTheFirstFrameShowsTheTargetsFullyFaded) {
  for (uint8_t direction : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(direction));
    ScriptWriter w = SpriteScript("sprite.bmp", {0, 0, 100, 80, 0, 0, 100, 80}, direction == 0 ? 0 : 255);
    w.SpriteMove(0, 1, {400, 300, 100, 80, 0, 0, 100, 80}, 1000);
    // When the move's 1000 ms are over, a fade following the clock would be a fifth done, so only
    // a jump to its end gives the result checked below.
    w.SpriteFade(0, direction, 5000);  // longer than the run
    w.SpriteRun(0);
    w.End();
    StageRun run(Program::First, w, SpriteFiles());
    RunToSprites(run);
    run.session->PressKey(platform::KeyControl);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    // Direction 0 ends visible at the target; direction 1 ends at level 0, where the stage shows
    // through unchanged.
    EXPECT_EQ(IsStage(run, 450, 350), direction != 0);
    EXPECT_TRUE(IsStage(run, 50, 40));
  }
}

TEST(SpriteMode, FullOpacityOfA32BitPictureIsKeyedUnscaledBelowItIsTintedAndStretched) {
  struct Case {
    const char* picture;
    uint32_t level;
    bool stretched;
  };
  for (const Case& c : {Case{"sprite32.bmp", 255, false}, Case{"sprite32.bmp", 128, true},
                        Case{"sprite.bmp", 255, true}}) {
    SCOPED_TRACE(testing::Message() << c.picture << " " << c.level);
    // The first four values are the place and size on screen, the last four the part of the
    // picture. Stretched, the sprite reaches (299, 259) and covers (250, 200); unscaled, its 50 x
    // 40 pixels stop at (149, 139) and leave that point to the stage.
    const SpriteValues values{100, 100, 200, 160, 0, 0, 50, 40};
    ScriptWriter w = SpriteScript(c.picture, values, c.level);
    w.SpriteMove(0, 0, values, 1000);
    w.SpriteRun(0);
    w.End();
    StageRun run(Program::First, w, SpriteFiles());
    RunToSprites(run);
    run.Frame();
    EXPECT_FALSE(IsStage(run, 100, 100));
    EXPECT_EQ(IsStage(run, 250, 200), !c.stretched);
    EXPECT_TRUE(IsStage(run, 300, 260));
    const uint32_t p = run.Back(120, 120);
    // The unscaled draw does not blend, so the colour has to match exactly.
    if (c.level == 255 && !c.stretched) {
      EXPECT_EQ(p, kSprite32);
    }
    if (c.level == 128) {
      // Half the sprite over half the stage.
      EXPECT_NEAR(double(p >> 16), 0x80 / 2, 2);
      // The stage has no red, so red is the sprite's half alone, 64, while blue mixes both: (32 +
      // 255) / 2 = 143. The tolerance of 2 covers rounding and 128 not being exactly half of 255.
      EXPECT_NEAR(double(p & 0xFF), (0x20 + 0xFF) / 2, 2);
    }
    if (c.level == 255 && c.stretched) {
      EXPECT_EQ(p, 0xBFBFBFu);  // the blend loses a level at the top
    }
  }
}

TEST(SpriteMode, ASlotNeverStartedIsNotDrawnAndEveryPictureIsFreed) {
  ScriptWriter w = SpriteScript("sprite.bmp", {0, 0, 100, 80, 0, 0, 100, 80}, 255);
  w.LoadSprite(1, "sprite.bmp");
  w.SpriteInit(1, {600, 400, 100, 80, 0, 0, 100, 80}, 255);
  w.SpriteMove(1, 0, {600, 400, 100, 80, 0, 0, 100, 80}, 1000);
  // Slot 1 has a picture, values and a longer move but no SpriteRun. The mode must end with slot
  // 0's 300 ms and not wait for slot 1's 1000.
  w.SpriteMove(0, 0, {0, 0, 100, 80, 0, 0, 100, 80}, 300);
  w.SpriteRun(0);
  w.End();
  StageRun run(Program::First, w, SpriteFiles());
  RunToSprites(run);
  run.Frame();
  EXPECT_FALSE(IsStage(run, 50, 40));
  EXPECT_TRUE(IsStage(run, 650, 450));
  run.Advance(400);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_TRUE(IsStage(run, 650, 450));
  for (const auto& picture : SpriteImage) EXPECT_EQ(picture, nullptr);
}

TEST(SpriteMode, SlotsPastTheFiveAndRunsWithoutAPictureEndAtOnce) {
  // Commands on slots 5 and above are ignored: no run starts.
  {
    ScriptWriter w = Script();
    for (uint8_t slot : {uint8_t{5}, uint8_t{200}}) {
      // int8_t(200) is -56, so the load is given a negative slot while the other commands get 200.
      w.LoadSprite(int8_t(slot), "sprite.bmp");
      w.SpriteInit(slot, {0, 0, 100, 80, 0, 0, 100, 80}, 255);
      w.SpriteMove(slot, 0, {0, 0, 100, 80, 0, 0, 100, 80}, 1000);
      w.SpriteFade(slot, 0, 1000);
      w.SpriteRun(slot);
    }
    w.LoadSprite(-1, "sprite.bmp");
    w.Fill(3, 0xFF0000);
    w.End();
    StageRun run(Program::First, w, SpriteFiles());
    run.Start();
    for (int i = 0; i < 12; ++i) {
      run.Frame();
      EXPECT_NE(run.Mode(), ModeSprites);
    }
    // The fill is the last command before End, so its colour proves that the script got past all
    // the ignored ones.
    EXPECT_EQ(StageRun::FramePixel(3, 0, 0), 0xFF0000u);
    EXPECT_TRUE(run.session->Boxes().empty());
  }
  // A run with no picture in any slot ends at once, however long its time.
  {
    ScriptWriter w = Script();
    w.SpriteInit(2, {0, 0, 100, 80, 0, 0, 100, 80}, 255);
    // The longest time 32 bits can hold, about 49 days, so the run cannot end within two frames by
    // its clock.
    w.SpriteMove(2, 2, {400, 300, 100, 80, 0, 0, 100, 80}, 0xFFFFFFFFu);
    w.SpriteRun(2);
    w.End();
    StageRun run(Program::First, w, SpriteFiles());
    RunToSprites(run);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
  }
}

}  // namespace
}  // namespace modes_test
