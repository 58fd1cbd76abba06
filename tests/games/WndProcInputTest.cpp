/*
 * Feeds wheel, key and mouse messages to the window procedure through a Session and checks the
 * global input state and the mode changes that result. The fixture registers the screens and story
 * hooks a test needs, then each test queues input, pumps the messages and reads TheMouse,
 * TheKeyboard or TheApp. Probe objects and the story record are shared between the hooks and the
 * test body, so a test steers a condition by writing to them before it turns the wheel. A mode has
 * to be entered before its probe is touched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "tests/support/Session.h"

namespace {
using namespace platform;
using testing_support::Session;
using testing_support::SessionOptions;

// Screens with a settable state byte, for the modes whose wheel depends on it.
struct StatefulScreen {
  void Tick(WindowHandle) {}
  uint8_t State = 0;
};
// These start out null and are handed to RegisterScreen by SetUp, so a test may write State only
// after it has entered the matching mode.
std::unique_ptr<StatefulScreen> TitleProbe, MenuProbe, BacklogProbe, LogReviewProbe;
// Empty means the backlog's wheel handler has not run since SetUp; true is a forward turn and
// false a backward one.
std::optional<bool> BacklogWheel;

// What the fixture's story hooks answer. The hooks read the fields at call time, so a change made
// in the middle of a test counts from the next message.
struct Story {
  bool shown = true;
  int subState = 0;
};

class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BacklogWheel.reset();
    SessionOptions o;
    // The virtual call is made here in SetUp, when the derived fixture is fully built, so its
    // override decides; the same call in the base constructor would get the base answer.
    o.RegisterModes = [this, withLogReview = WithLogReview()](ModeTable& t) {
      t.RegisterScreen(ModeTitle, TitleProbe);
      t.RegisterScreen(ModeMenuDialog, MenuProbe);
      t.RegisterScreen(ModeBacklog, BacklogProbe);
      if (withLogReview)
        t.RegisterScreen(ModeLogReview, LogReviewProbe);
      else
        t.Clear(ModeLogReview);
      t.RegisterStory(ModeChoice, [] {});
      t.SetWheel(ModeBacklog, [](bool forward) { BacklogWheel = forward; });
      TheApp->Story.MessageWindowShown = [this] { return story.shown; };
      TheApp->Story.SubState = [this] { return story.subState; };
    };
    session.emplace(GameValuesOf(Program::First), o);
    // No screen runs: the input flags stay as the messages leave them.
    TheApp->AppMode = ModeNone;
  }
  void TearDown() override { session.reset(); }
  virtual bool WithLogReview() const { return true; }

  // Enters the mode and lets its screen be made.
  void Enter(uint8_t mode) { session->EnterMode(mode); }
  // Clears the flags first, so that whatever a test reads afterwards came from this turn alone.
  // Positive notches are forward, negative ones backward.
  void Turn(int notches) {
    TheMouse->Wheel = 0;
    TheMouse->Left = 0;
    TheKeyboard->Left = TheKeyboard->Right = 0;
    session->Wheel(notches);
    session->Pump();
  }

  // Declared before session and so destroyed after it, because the hooks hold a pointer to this
  // fixture and read the record.
  Story story;
  std::optional<Session> session;
};

TEST_F(WndProcTest, WheelInTheMessageModeOpensTheLogReviewOrClicks) {
  Enter(ModeMessage);
  TheApp->BacklogCount = 1;
  Turn(+1);
  EXPECT_EQ(TheApp->AppMode, ModeMessage) << "fewer than two entries";
  TheApp->BacklogCount = 2;
  story.shown = false;
  Turn(+1);
  EXPECT_EQ(TheApp->AppMode, ModeMessage) << "window hidden";
  // The window is still hidden here, which shows that the backward click does not depend on it.
  Turn(-1);
  EXPECT_EQ(TheMouse->Left, 1) << "backward always acts as a click";

  story.shown = true;
  const Rect spot{0, 0, 1, 1};
  // Marks one pixel of the back buffer red, so the snapshot checked below can be recognised as a
  // copy of what was on screen when the log review opened.
  BackBuffer->GetSurface()->Fill(0x00FF0000, &spot);
  Turn(+1);
  EXPECT_EQ(TheApp->AppMode, ModeLogReview);
  EXPECT_EQ(TheApp->PreviousMode, ModeMessage);
  EXPECT_EQ(TheMouse->Left, 0);
  ASSERT_NE(ScreenSnapshot, nullptr);
  EXPECT_EQ(*ScreenSnapshot->GetSurface()->PixelAt(0, 0) & 0xFFFFFF, 0xFF0000u);
}

// Until the program has the log review's screen, a turn over a message does nothing.
class WndProcWithoutLogReviewTest : public WndProcTest {
  bool WithLogReview() const override { return false; }
};

TEST_F(WndProcWithoutLogReviewTest, WheelOverAMessageWaitsForTheLogReviewScreen) {
  Enter(ModeMessage);
  // Two entries and a visible window would open the log review in the base fixture, so the
  // unregistered screen is the one thing that holds the mode here.
  TheApp->BacklogCount = 2;
  Turn(+1);
  EXPECT_EQ(TheApp->AppMode, ModeMessage);
  EXPECT_EQ(ScreenSnapshot, nullptr);
}

TEST_F(WndProcTest, WheelByMode) {
  struct Case {
    uint8_t mode;
    std::function<void()> ready;  // makes the mode's condition hold
    std::function<void()> notReady;
    // Called once after each turn. For the wheel modes the first number alone counts, and expected
    // then holds the forward result followed by the backward one.
    std::function<std::pair<int, int>()> read;  // what forward and backward set
    std::pair<int, int> expected;
  };
  auto wheel = [] { return std::pair<int, int>{TheMouse->Wheel, 0}; };
  const Case cases[] = {
      {ModeTitle, [] { TitleProbe->State = 3; }, [] { TitleProbe->State = 2; }, wheel, {255, 1}},
      {ModeMenuDialog, [] { MenuProbe->State = 2; }, [] { MenuProbe->State = 3; }, wheel, {255, 1}},
      {ModeChoice, [this] { story.subState = 1; }, [this] { story.subState = 0; }, wheel, {255, 1}},
      {ModeLogReview, [] {}, nullptr,
       [] { return std::pair<int, int>{TheKeyboard->Left, TheKeyboard->Right}; }, {0, 0}},
      {ModeConfig, [] {}, nullptr, wheel, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Enter(c.mode);
    c.ready();
    Turn(+1);
    auto forward = c.read();
    Turn(-1);
    auto backward = c.read();
    // The log review turns the wheel into arrow keys, so its row's expected pair is not used. Each
    // turn must set one key and leave the other at the zero Turn gave it.
    if (c.mode == ModeLogReview) {
      Turn(+1);
      EXPECT_EQ(TheKeyboard->Left, 1);
      EXPECT_EQ(TheKeyboard->Right, 0);
      Turn(-1);
      EXPECT_EQ(TheKeyboard->Right, 1);
      EXPECT_EQ(TheKeyboard->Left, 0);
      continue;
    }
    EXPECT_EQ(forward.first, c.expected.first);
    EXPECT_EQ(backward.first, c.expected.second);
    if (c.notReady) {
      // With the condition gone, even a forward turn must leave Wheel at the zero that Turn wrote.
      c.notReady();
      Turn(+1);
      EXPECT_EQ(TheMouse->Wheel, 0);
    }
  }
}

TEST_F(WndProcTest, WheelInTheBacklogGoesToTheBacklogScreen) {
  Enter(ModeBacklog);
  Turn(+1);
  EXPECT_EQ(BacklogWheel, std::optional<bool>(true));
  Turn(-1);
  EXPECT_EQ(BacklogWheel, std::optional<bool>(false));
}

TEST_F(WndProcTest, KeysSampleOnlyOnTheirOwnMessages) {
  Session& s = *session;
  // A press and its release between two frames: the frame never sees it.
  s.TapKey(KeyReturn);
  s.Pump();
  EXPECT_EQ(TheMouse->Left, 0);
  // Return held down across the pump shows up as the left button, unlike the tap above.
  s.PressKey(KeyReturn);
  s.Pump();
  EXPECT_EQ(TheMouse->Left, 1);
  s.ReleaseKey(KeyReturn);
  s.Pump();
  EXPECT_EQ(TheMouse->Left, 0);

  // F1 alone starts no sample; the next handled key message picks it up.
  s.PressKey(KeyF1);
  s.Pump();
  EXPECT_EQ(TheKeyboard->F1, 0);
  // Space is already up again when the pump runs, but its messages still trigger a sample, and F1,
  // held since before, is seen by it.
  s.PressKey(KeySpace);
  s.ReleaseKey(KeySpace);
  s.Pump();
  EXPECT_EQ(TheKeyboard->F1, 1);

  // Ctrl held stays set until its own release samples it again.
  s.PressKey(KeyControl);
  s.Tick(3);
  EXPECT_EQ(TheMouse->Ctrl, 1);
  s.ReleaseKey(KeyControl);
  s.Pump();
  EXPECT_EQ(TheMouse->Ctrl, 0);
}

TEST_F(WndProcTest, MouseMessagesSetButtonsAndPosition) {
  Session& s = *session;
  s.Backend().MouseDown(120, 340, KeyRButton);
  s.Pump();
  EXPECT_EQ(TheMouse->Right, 1);
  EXPECT_EQ(TheMouse->X, 120);
  EXPECT_EQ(TheMouse->Y, 340);
  s.Backend().MouseUp(120, 340, KeyRButton);
  // Press and release are both queued before the pump, so the left button is up again by the time
  // the state is read.
  s.Click(5, 6);
  s.Pump();
  EXPECT_EQ(TheMouse->Right, 0);
  EXPECT_EQ(TheMouse->Left, 0) << "a click between frames leaves no press";
}

}  // namespace
