// The voice an inline code starts in the middle of a message.
#include <gtest/gtest.h>

#include "engine/sound/SoundPlayers.h"
#include "tests/message/MessageStory.h"

namespace {

using namespace message_test;

constexpr int kLineY = 476;
constexpr int kLineStart = 72;

ScriptWriter Messages(std::initializer_list<std::string> texts) {
  ScriptWriter w;
  uint32_t id = 1;
  for (const std::string& t : texts) {
    w.SetMessageId(id++);
    w.Text(t);
  }
  w.End();
  return w;
}

StoryOptions WithVoices() {
  StoryOptions o;
  o.Voices = {"v1.ogg", "v2.ogg"};
  return o;
}

TEST(VoiceStart, TheNextVoiceWaitsUntilTheOneBeforeHasFinished) {
  MessageStory m(Messages({Sjis("あ#v(0)v1#い#v(0)v2#う")}), WithVoices());
  m.Start();
  ASSERT_TRUE(m.Session().TickUntil([] { return TheApp->AppMode == ModeVoiceStart && CurrentVoice; }));
  ASSERT_TRUE(m.UntilMode(ModeMessage));
  ASSERT_TRUE(m.UntilMode(ModeVoiceStart));  // the second code, the first voice playing
  const VoiceSound* first = CurrentVoice.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(m.Inked(kLineStart + 24, kLineY));
  m.Frame(200);
  EXPECT_EQ(m.Mode(), ModeVoiceStart);
  EXPECT_EQ(m.State(), 0);
  m.Session().Audio()->Advance(44100);
  m.Frame();  // it has finished: let go
  EXPECT_EQ(m.State(), 1);
  m.Frame();  // the new one starts
  ASSERT_NE(CurrentVoice, nullptr);
  EXPECT_NE(CurrentVoice.get(), first);
  EXPECT_TRUE(CurrentVoice->Source()->IsOpen());
  EXPECT_EQ(m.Mode(), ModeVoiceStart);
  m.Frame();
  EXPECT_EQ(m.Mode(), ModeMessage);
  EXPECT_EQ(m.State(), 2);
  m.Frame();
  EXPECT_TRUE(m.Inked(kLineStart + 48, kLineY)) << "typing goes on after the code";
}

TEST(VoiceStart, AClickCutsThePlayingVoiceShortWithoutCompletingTheText) {
  MessageStory m(Messages({Sjis("あ#v(0)v1#い#v(0)v2#うえお")}), WithVoices());
  m.Start();
  ASSERT_TRUE(m.Session().TickUntil([] { return TheApp->AppMode == ModeVoiceStart && CurrentVoice; }));
  ASSERT_TRUE(m.UntilMode(ModeMessage));
  ASSERT_TRUE(m.UntilMode(ModeVoiceStart));
  const VoiceSound* first = CurrentVoice.get();
  m.Frame(5);
  ASSERT_EQ(m.State(), 0);
  m.Click();
  EXPECT_EQ(m.State(), 1);
  ASSERT_TRUE(m.UntilMode(ModeMessage));
  EXPECT_NE(CurrentVoice.get(), first);
  m.Frame();
  EXPECT_TRUE(m.Inked(kLineStart + 48, kLineY));
  EXPECT_FALSE(m.Inked(kLineStart + 72, kLineY)) << "the click did not also write the text whole";
}

TEST(VoiceStart, RightAfterAMessageWithNoVoiceItWaitsASecondFromItsEnd) {
  MessageStory m(Messages({Sjis("あ"), Sjis("#v(0)v1#い"), Sjis("#v(0)v2#う")}), WithVoices());
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  const uint32_t done = TheScenario->TextDoneTime;
  m.Click();
  ASSERT_TRUE(m.UntilMode(ModeVoiceStart));
  uint32_t frameTime = 0, waited = 0;
  while (m.State() == 0) {
    waited = frameTime;
    frameTime = m.Session().Now();
    m.Frame();
    ASSERT_LT(frameTime - done, 1500u);
  }
  // Frames of this mode are 8 ms apart: the last that waited and the first that did not.
  EXPECT_LE(waited - done, 1000u);
  EXPECT_GT(frameTime - done, 1000u);
  // Long after the message before, it goes on at once.
  ASSERT_TRUE(m.UntilWaiting());
  DeleteVoice();  // as if it had long finished
  m.Session().AdvanceTime(5000);
  m.Click();
  ASSERT_TRUE(m.UntilMode(ModeVoiceStart));
  m.Frame();
  EXPECT_EQ(m.State(), 1);
}

}  // namespace
