// The timed transition, driven by scripts in a headless program.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "scenario/modes/TransitionMode.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

constexpr uint32_t kOld = 0x0000FF;  // Frame 0, the stage on show
constexpr uint32_t kNew = 0xFF0000;  // Frame 1, the composed picture
constexpr uint8_t kCrossFade = 68;

// The stage and the new picture filled, then the transition; the run stands on the
// transition's first frame (set-up and the level-0 draw).
ScriptWriter TransitionScript(uint8_t effect, uint32_t ms, Program game = Program::First) {
  ScriptWriter w = Script(game);
  w.Fill(0, kOld);
  w.Fill(1, kNew);
  w.Transition(effect, ms);
  w.End();
  return w;
}

void RunToTransition(StageRun& run) {
  run.Start();
  ASSERT_TRUE(run.FramesUntilMode(ModeTransition));
  run.Frame();  // set-up and the first run step
}

TEST(TransitionMode, KeepingTheWindowChangesOnlyRowsAboveIt) {
  StageRun run(Program::First, TransitionScript(kCrossFade, 500), {WindowPicture(Program::First)});
  RunToTransition(run);
  // The window stands empty at once; the first frame is drawn at level 0, which draws nothing.
  EXPECT_EQ(run.Back(10, 10), 0u);
  EXPECT_EQ(run.Back(10, 470), kWindowColour);
  EXPECT_NE(TransitionImage, nullptr);

  run.Advance(250);
  run.Frame();
  const uint32_t mid = run.Back(10, 405);
  EXPECT_GT(mid >> 16, 0x60u);  // half of the new red
  EXPECT_LT(mid >> 16, 0xA0u);
  EXPECT_EQ(run.Back(10, 406), 0u);  // below row 405 the effect does not draw
  EXPECT_EQ(run.Back(10, 470), kWindowColour);
  EXPECT_EQ(run.Mode(), ModeTransition);

  run.Advance(300);
  run.Frame();  // level 255: nothing drawn, the finish comes next
  EXPECT_EQ(run.Back(10, 405), mid);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(10, 10), kNew);
  EXPECT_EQ(run.Back(10, 459), kNew);
  EXPECT_EQ(run.Back(10, 470), kWindowColour);
  EXPECT_EQ(StageRun::FramePixel(0, 10, 470), kNew);  // Frame 0 holds the stage without the window
  EXPECT_EQ(FrameAt(1), nullptr);
}

TEST(TransitionMode, AnyOtherTimeRemovesTheWindowInTheFirstFrame) {
  StageRun run(Program::First, TransitionScript(kCrossFade, 1000), {WindowPicture(Program::First)});
  RunToTransition(run);
  EXPECT_EQ(run.Back(10, 10), kOld);
  EXPECT_EQ(run.Back(10, 470), kOld);
  run.Advance(500);
  run.Frame();
  const uint32_t mid = run.Back(10, 470);
  EXPECT_NE(mid, kOld);
  EXPECT_EQ(run.Back(10, 10), mid);
  run.Advance(600);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(10, 470), kNew);
  EXPECT_EQ(StageRun::FramePixel(0, 10, 10), kNew);
}

TEST(TransitionMode, EverySkipInputFinishesInTheNextFrameAndTheClickIsTaken) {
  enum class Input { Click, Ctrl, SkipMode, EffectSkip };
  for (Input input : {Input::Click, Input::Ctrl, Input::SkipMode, Input::EffectSkip}) {
    SCOPED_TRACE(int(input));
    StageRun run(Program::First, TransitionScript(kCrossFade, 1000));
    RunToTransition(run);
    run.Advance(300);
    run.Frame();
    const uint32_t drawn = run.Back(10, 10);
    switch (input) {
      case Input::Click: break;
      case Input::Ctrl: run.session->PressKey(platform::KeyControl); break;
      case Input::SkipMode: run.Story().SkipActive = 1; break;
      case Input::EffectSkip: run.Story().SkipEffects = 1; break;
    }
    if (input == Input::Click) {
      run.ClickFrame();  // the skip: nothing drawn
    } else {
      run.Frame();
    }
    EXPECT_EQ(run.Back(10, 10), drawn);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(run.Mode(), ModeTransition);
    run.Frame();  // the finish
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(run.Back(10, 10), kNew);
    EXPECT_EQ(StageRun::FramePixel(0, 10, 10), kNew);
  }
}

TEST(TransitionMode, WhatEachFinishLeavesInTheStage) {
  struct Case {
    uint8_t effect;
    bool stageTakesLastFrame;  // Frame 0 := the back buffer
    bool stageKeepsOld;        // Frame 0 unchanged
  };
  for (const Case& c : {Case{2, true, false}, Case{34, true, false}, Case{3, false, true}, Case{4, false, false}}) {
    SCOPED_TRACE(int(c.effect));
    StageRun run(Program::First, TransitionScript(c.effect, 1000));
    RunToTransition(run);
    run.Advance(400);
    run.Frame();
    std::vector<uint32_t> last;
    for (int x = 0; x < 800; x += 37) last.push_back(run.Back(x, 300));
    run.session->PressKey(platform::KeyControl);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeScript);
    for (int i = 0, x = 0; x < 800; x += 37, ++i) {
      if (c.stageTakesLastFrame) {
        EXPECT_EQ(StageRun::FramePixel(0, x, 300), last[size_t(i)]);
        EXPECT_EQ(run.Back(x, 300), last[size_t(i)]);
      } else if (c.stageKeepsOld) {
        EXPECT_EQ(StageRun::FramePixel(0, x, 300), kOld);
        EXPECT_EQ(run.Back(x, 300), last[size_t(i)]);
      } else {
        EXPECT_EQ(StageRun::FramePixel(0, x, 300), kNew);
        EXPECT_EQ(run.Back(x, 300), kNew);
      }
    }
    EXPECT_EQ(FrameAt(1), nullptr);
  }
}

TEST(TransitionMode, RuleWipeLoadsItsOwnMaskAndFreesIt) {
  for (Program game : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(game));
    StageRun run(game, TransitionScript(45, 1000, game),
                 {{PictureFolder(game) + "mask06.bmp", Grey(800, 600, 0x80)},
                  {PictureFolder(game) + "mask05.bmp", Grey(40, 30, 0x10)}});
    RunToTransition(run);
    ASSERT_NE(RuleImage, nullptr);
    EXPECT_EQ(RuleImage->GetWidth(), 800);
    run.Advance(1000);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(RuleImage, nullptr);
    EXPECT_EQ(StageRun::FramePixel(0, 10, 10), kNew);
  }
}

TEST(TransitionMode, RuleWipeWithoutAMaskFileStillRunsAndFinishes) {
  StageRun run(Program::First, TransitionScript(40, 200));
  RunToTransition(run);
  ASSERT_NE(RuleImage, nullptr);
  EXPECT_EQ(RuleImage->GetWidth(), 0);
  run.Advance(100);
  run.Frame();
  run.Advance(100);
  run.Frame(2);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Back(10, 10), kNew);
}

TEST(TransitionMode, NoTimeNoNewPictureAndNoSuchEffectStillFinish) {
  // A time of 0 goes straight to the finish.
  {
    StageRun run(Program::First, TransitionScript(kCrossFade, 0));
    RunToTransition(run);
    run.Frame();
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(StageRun::FramePixel(0, 10, 10), kNew);
  }
  // A second transition finds Frame 1 gone; an effect number past the library draws
  // nothing but runs its time.
  for (uint8_t second : {uint8_t{kCrossFade}, uint8_t{80}, uint8_t{255}}) {
    SCOPED_TRACE(int(second));
    ScriptWriter w = Script();
    w.Fill(0, kOld);
    w.Fill(1, kNew);
    w.Transition(kCrossFade, 0);
    w.Transition(second, 300);
    w.End();
    StageRun run(Program::First, w);
    run.Start();
    ASSERT_TRUE(run.FramesUntilMode(ModeTransition));
    run.Frame(2);
    ASSERT_TRUE(run.FramesUntilMode(ModeTransition));
    ASSERT_EQ(FrameAt(1), nullptr);
    run.Frame();
    run.Advance(150);
    run.Frame();
    EXPECT_EQ(run.Mode(), ModeTransition);
    EXPECT_EQ(run.Back(10, 10), kNew);
    run.Advance(150);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    EXPECT_EQ(StageRun::FramePixel(0, 10, 10), kNew);
  }
}

}  // namespace
}  // namespace modes_test
