// The script's timed and click waits.
#include <gtest/gtest.h>

#include "engine/core/Mouse.h"
#include "platform/Keys.h"
#include "tests/message/MessageStory.h"

namespace {

using namespace message_test;

// The tests probe for ink on this row. Glyphs are 24 pixels apart, so kLineStart is the first
// character of the line and kLineStart + 24 the second.
constexpr int kLineY = 476;
constexpr int kLineStart = 72;

TEST(Waits, ATimedWaitLastsItsTimeAndAZeroWaitEndsAtOnce) {
  for (uint32_t ms : {0u, 1u, 500u}) {
    SCOPED_TRACE(ms);
    ScriptWriter w;
    w.Wait(ms);
    w.Text(Sjis("あ"));
    w.End();
    MessageStory m(w);
    m.Start();
    ASSERT_TRUE(m.UntilMode(ModeWait));
    // Read before the mode's first frame, so the measured span also holds the start and end
    // frames. That is why the upper bound allows three frames of 8 ms: a 500 ms wait may take 500
    // to 524 ms.
    const uint32_t start = m.Session().Now();
    int frames = 0;
    while (m.Mode() == ModeWait) {
      m.Frame();
      ++frames;
    }
    EXPECT_EQ(m.Mode(), ModeScript);
    EXPECT_GE(frames, 3) << "start, wait, end";
    EXPECT_GE(m.Session().Now() - start, ms);
    EXPECT_LE(m.Session().Now() - start, ms + 3 * 8);
  }
}

TEST(Waits, EachSkipInputEndsBothWaitsInTheirFirstWaitingFrame) {
  enum Input { kCtrl, kEffectSkip, kSkipMode, kClick, kRightClick };
  for (bool clickWait : {false, true}) {
    for (Input input : {kCtrl, kEffectSkip, kSkipMode, kClick, kRightClick}) {
      SCOPED_TRACE(::testing::Message() << (clickWait ? "click wait" : "timed wait") << " input " << int(input));
      ScriptWriter w;
      w.SetMessageId(1);
      w.Text(Sjis("あ"));
      if (clickWait)
        w.WaitClick();
      else
        w.Wait(100000);
      w.Text(Sjis("い"));
      w.End();
      StoryOptions o;
      o.Config.EffectSkip = input == kEffectSkip;
      // Message 1 must count as read, or the skip button would refuse the click in the kSkipMode
      // case.
      o.Config.ReadMessages = {1};
      o.Effects = {"se075.ogg"};
      MessageStory m(w, o);
      m.Start();
      ASSERT_TRUE(m.UntilWaiting());
      // Skip has to be switched on while the message window is still up. It then leaves the
      // message by itself, so this branch makes no advancing click.
      if (input == kSkipMode) {  // skip switched on over the read message before
        m.MoveMouse(ButtonX(7), ButtonY(7));
        m.Frame();
        m.Click(ButtonX(7), ButtonY(7));
        ASSERT_EQ(TheScenario->SkipActive, 1);
      } else {
        m.Click();
      }
      const uint8_t mode = clickWait ? ModeWaitClick : ModeWait;
      ASSERT_TRUE(m.UntilMode(mode));
      m.Frame();  // state 0
      ASSERT_EQ(m.State(), 1);
      if (input == kCtrl) m.Session().PressKey(platform::KeyControl);
      if (input == kClick) m.Click();
      if (input == kRightClick) m.RightClick();
      // Click already runs the frame that sees it. One more here would carry the wait past state 2
      // and into ModeScript before the checks.
      if (input != kClick && input != kRightClick) m.Frame();
      if (input == kRightClick) {
        m.Frame(20);
        EXPECT_EQ(m.Mode(), mode) << "a right click does not end a wait";
        continue;
      }
      EXPECT_EQ(m.State(), 2);
      EXPECT_EQ(TheMouse->Left, 0);
      m.Frame();
      EXPECT_EQ(m.Mode(), ModeScript);
    }
  }
}

TEST(Waits, TheClickThatEndsAWaitDoesNotAlsoCompleteTheNextMessage) {
  for (bool clickWait : {false, true}) {
    SCOPED_TRACE(clickWait);
    ScriptWriter w;
    if (clickWait)
      w.WaitClick();
    else
      w.Wait(100000);
    w.Text(Sjis("あいうえお"));
    w.End();
    MessageStory m(w);
    m.Start();
    ASSERT_TRUE(m.UntilMode(clickWait ? ModeWaitClick : ModeWait));
    m.Frame(3);
    m.Click();
    // The waits pass through state 2 as well, so the mode has to be tested along with it.
    ASSERT_TRUE(m.Session().TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 2; }));
    m.Frame();
    // One typing frame writes one of the five characters. A click that leaked through would have
    // completed the text and inked the second one too.
    EXPECT_TRUE(m.Inked(kLineStart, kLineY));
    EXPECT_FALSE(m.Inked(kLineStart + 24, kLineY));
  }
}

TEST(Waits, AClickMadeBeforeTheClickWaitDoesNotCount) {
  ScriptWriter w;
  w.WaitClick();
  w.Text(Sjis("あ"));
  w.End();
  MessageStory m(w);
  m.Start();
  ASSERT_TRUE(m.UntilMode(ModeWaitClick));
  // A bare press with no release: the button stays down through all eleven frames, and the wait
  // must not take it for a new click.
  m.Session().Backend().MouseDown(400, 300, platform::KeyLButton);
  m.Frame();  // state 0 sees the button down and lets it go
  m.Frame(10);
  EXPECT_EQ(m.Mode(), ModeWaitClick);
  m.Session().Backend().MouseUp(400, 300, platform::KeyLButton);
  m.Click();
  EXPECT_EQ(m.State(), 2);
}

}  // namespace
