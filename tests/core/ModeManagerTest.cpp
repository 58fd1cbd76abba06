/*
 * Drives the mode table through whole frames of a test session and checks when screens are made,
 * ticked and deleted, and how long a frame sleeps. Probe screens append their events to the shared
 * Log, and a hook per mode in OnTick lets a test act from inside a tick, for instance by storing
 * another mode or destroying the window. Log and the hooks are globals, so the fixture resets them
 * between tests. The sleep and invalidate choice is checked first as a plain function, then on the
 * session's virtual clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "tests/support/Session.h"

namespace {
using testing_support::Session;
using testing_support::SessionOptions;

std::vector<std::string> Log;
std::array<std::function<void()>, kModeCount> OnTick;

// N is both the mode number written to Log and the index into OnTick, so a hook fires only for its
// own screen.
template <int N>
struct Probe {
  Probe() { Log.push_back("make " + std::to_string(N)); }
  ~Probe() { Log.push_back("delete " + std::to_string(N)); }
  void Tick(WindowHandle) {
    Log.push_back("tick " + std::to_string(N));
    ++Ticks;
    if (OnTick[N]) OnTick[N]();
    ++Ticks;  // touches the object after the step, as a real screen's tail does
  }
  uint8_t State = 0;
  int Ticks = 0;
};

// These pointers are handed to the mode table, so a test can tell a live screen from a deleted one
// by comparing with nullptr.
std::unique_ptr<Probe<ModeCaution>> CautionProbe;
std::unique_ptr<Probe<ModeLogo>> LogoProbe;

class ModeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log.clear();
    for (auto& f : OnTick) f = nullptr;
  }
  void TearDown() override {
    for (auto& f : OnTick) f = nullptr;
  }
  static SessionOptions Options() {
    SessionOptions o;
    o.RegisterModes = [](ModeTable& t) {
      t.RegisterScreen(ModeCaution, CautionProbe);
      t.RegisterScreen(ModeLogo, LogoProbe);
    };
    return o;
  }
};

TEST_F(ModeManagerTest, SuccessorIsMadeNextFrameAndOldScreenDeletedAfterItsLastTick) {
  Session s(GameValuesOf(Program::First), Options());
  ASSERT_TRUE(s.Started());
  OnTick[ModeCaution] = [] { TheApp->AppMode = ModeLogo; };
  s.Tick(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"make 21", "tick 21", "delete 21"}));
  EXPECT_EQ(CautionProbe, nullptr);
  EXPECT_EQ(LogoProbe, nullptr) << "made only at the start of the next frame";
  s.Tick(1);
  EXPECT_EQ(Log.back(), "tick 0");
  EXPECT_NE(LogoProbe, nullptr);
}

TEST_F(ModeManagerTest, ScreenStoringItsOwnModeKeepsItsObject) {
  Session s(GameValuesOf(Program::First), Options());
  OnTick[ModeCaution] = [] { TheApp->AppMode = ModeCaution; };
  s.Tick(3);
  EXPECT_EQ(Log, (std::vector<std::string>{"make 21", "tick 21", "tick 21", "tick 21"}));
  ASSERT_NE(CautionProbe, nullptr);
  // Each tick adds two, so three ticks give 6; an object remade on the way would have started
  // again from 0.
  EXPECT_EQ(CautionProbe->Ticks, 6);
}

TEST_F(ModeManagerTest, ModesWithoutAScreenRunNothing) {
  Session s(GameValuesOf(Program::First), Options());
  s.Tick(1);
  // ModeNone has to come first: it finds the screen left by the frame above and deletes it. The
  // later modes then have nothing to delete, which is why their log must stay empty.
  for (uint8_t mode : {uint8_t{ModeNone}, uint8_t{ModeTitle}, uint8_t{35}, uint8_t{255}}) {
    TheApp->AppMode = mode;
    Log.clear();
    s.Tick(3);
    EXPECT_EQ(TheApp->AppMode, mode);
    if (mode == ModeNone) {
      EXPECT_EQ(Log, std::vector<std::string>{"delete 21"});
    } else {
      EXPECT_TRUE(Log.empty());
    }
  }
  EXPECT_TRUE(s.Running());
}

TEST_F(ModeManagerTest, QuitFromInsideATickEndsTheFrameAndTouchesNothingFreed) {
  Session s(GameValuesOf(Program::First), Options());
  OnTick[ModeCaution] = [] { DestroyWindow(TheApp->MainWnd); };
  const uint32_t before = s.Now();
  const size_t paints = s.Paints().size();
  s.Tick(1);
  // The object outlived its own tick and went with the window afterwards.
  EXPECT_EQ(Log, (std::vector<std::string>{"make 21", "tick 21", "delete 21"}));
  EXPECT_EQ(s.Now(), before) << "the rest of the frame, its sleep included, is skipped";
  EXPECT_EQ(s.Paints().size(), paints);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.ExitCode(), 0);
  EXPECT_EQ(TheApp, nullptr);
  EXPECT_TRUE(std::filesystem::exists(s.SavePath("Config.dat"))) << "the window's end saves";
}

TEST_F(ModeManagerTest, PresentSleepsByMode) {
  struct Case {
    uint8_t mode;
    bool ctrl, skipping;
    bool invalidate;
    uint32_t sleep;
  };
  // ModeMessage sleeps 1 ms only with both flags clear; either one brings it to 0. ModeCaution
  // keeps its 8 ms with both set, so the flags do not shorten every mode.
  const Case cases[] = {
      {ModeTransition, false, false, true, 0}, {ModePan, false, false, true, 0},
      {ModeSprites, false, false, true, 0},    {ModeCredits3, false, false, true, 1},
      {ModeMessage, false, false, true, 1},    {ModeMessage, true, false, true, 0},
      {ModeMessage, false, true, true, 0},     {ModeMovie, false, false, false, 8},
      {ModeTitle, false, false, true, 8},      {ModeCaution, true, true, true, 8},
      {ModeChoice, false, false, true, 8},     {ModeNone, false, false, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    PresentStep step = PresentStepFor(c.mode, c.ctrl, c.skipping);
    EXPECT_EQ(step.Invalidate, c.invalidate);
    EXPECT_EQ(step.SleepMs, c.sleep);
  }
}

TEST_F(ModeManagerTest, PresentRunsTheStoryStepAndSleepsOnTheVirtualClock) {
  SessionOptions o;
  // Both locals are captured by reference in the story callbacks, so they are declared before the
  // session and outlive it.
  int cancels = 0;
  bool skipping = false;
  o.RegisterModes = [&](ModeTable&) {
    TheApp->Story.CancelAutoSkip = [&] { ++cancels; };
    TheApp->Story.SkippingReadMessage = [&] { return skipping; };
  };
  Session s(GameValuesOf(Program::First), o);
  // Runs one frame in the given mode and returns how far the virtual clock moved, which is the
  // frame's sleep.
  auto frameTime = [&](uint8_t mode) {
    TheApp->AppMode = mode;
    uint32_t t = s.Now();
    s.Tick(1);
    return s.Now() - t;
  };
  EXPECT_EQ(frameTime(ModeCaution), 8u);
  EXPECT_EQ(frameTime(ModeMessage), 1u);
  skipping = true;
  EXPECT_EQ(frameTime(ModeMessage), 0u);
  // Three frames have run so far, so the cancel step is called once per frame, in ModeCaution as
  // well as in ModeMessage.
  EXPECT_EQ(cancels, 3);

  // The movie draws itself: nothing is invalidated, so no paint follows.
  s.Tick(1);
  const size_t paints = s.Paints().size();
  EXPECT_EQ(frameTime(ModeMovie), 8u);
  EXPECT_EQ(s.Paints().size(), paints);
  EXPECT_EQ(frameTime(ModeLogo), 8u);
  EXPECT_EQ(s.Paints().size(), paints + 1);
}

}  // namespace
