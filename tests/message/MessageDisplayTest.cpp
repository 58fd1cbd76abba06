// The message window as a player meets it: the window opening with its plate, typing at
// the configured speed, the whole text at once, waiting, advancing, hiding the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/Keyboard.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Keys.h"
#include "tests/message/MessageStory.h"

namespace {

using namespace message_test;

// Top row of the first text line's boxes. The second line starts 30 rows lower, at 506, which is
// why the tests probe kLineY + 30.
constexpr int kLineY = 476;
constexpr int kLineStart = 72;

// Numbers the texts upward from firstId, with each id set just before its text. Tests rely on this
// to know which read flag belongs to which message.
ScriptWriter Messages(std::initializer_list<std::string> texts, uint32_t firstId = 1) {
  ScriptWriter w;
  uint32_t id = firstId;
  for (const std::string& t : texts) {
    w.SetMessageId(id++);
    w.Text(t);
  }
  w.End();
  return w;
}

// n counts copies of the whole string, not bytes: 23 copies of a two-byte Shift-JIS character make
// 46 bytes.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Characters typed so far on the first line, counted by their boxes.
int TypedOnFirstLine(const MessageStory& m) {
  // Probes one pixel inside each 24-pixel cell and stops at the first cell without ink, so
  // characters beyond a gap are not counted.
  int n = 0;
  while (m.Inked(kLineStart + kGlyph * n + 1, kLineY + 1)) ++n;
  return n;
}

TEST(MessageDisplay, TypesOneCharacterAFrameInShadowAndInkThenWaits) {
  MessageStory m(Messages({Sjis("あいう")}));
  m.Start();
  // Sub-state 2 is typing, caught here before the first character; sub-state 3 is the whole text
  // waiting for the player.
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
  EXPECT_EQ(m.Pixel(10, 470), kWindowColour);  // the window is open
  // The message enters the backlog when its window opens, before any character is typed.
  EXPECT_EQ(TheApp->BacklogCount, 1);
  for (int typed = 1; typed <= 3; ++typed) {
    m.Frame();
    EXPECT_EQ(TypedOnFirstLine(m), typed);
    const int x = kLineStart + kGlyph * (typed - 1);
    // The shadow lies one pixel down and right, under the ink.
    EXPECT_EQ(m.Pixel(x + kGlyph, kLineY + kGlyph), 0u);
    EXPECT_TRUE(m.Inked(x, kLineY));
    // Only the new character is marked for redraw, with two pixels of margin for its shadow. The
    // third one starts at 72 + 48 = 120, so its rectangle ends at 146.
    const Rect dirty = TheApp->DirtyRect;
    EXPECT_EQ(dirty.left, x);
    EXPECT_EQ(dirty.top, kLineY);
    EXPECT_EQ(dirty.right, x + kGlyph + 2);
    EXPECT_EQ(dirty.bottom, kLineY + kGlyph + 2);
  }
  // The frame that types the last character also moves on to waiting; no further frame is needed.
  EXPECT_EQ(m.State(), 3);
  m.Frame(30);
  EXPECT_EQ(m.Mode(), ModeMessage);  // waits for the player
}

TEST(MessageDisplay, EachCharacterSleepsByTheTextSpeed) {
  struct Case {
    uint8_t speed;
    uint32_t sleep;
  };
  // Each step of speed takes 50 ms off a 200 ms sleep. Speed 4 is left to its own test, because it
  // does not type character by character.
  for (const Case& c : {Case{0, 200}, Case{1, 150}, Case{2, 100}, Case{3, 50}}) {
    SCOPED_TRACE(int(c.speed));
    StoryOptions o;
    o.Config.MessageSpeed = c.speed;
    MessageStory m(Messages({Sjis("あいう")}), o);
    m.Start();
    ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
    for (int i = 0; i < 3; ++i) {
      const uint32_t before = m.Session().Now();
      m.Frame();
      // The character's sleep, then the message frame's own 1 ms; also after the last.
      EXPECT_EQ(m.Session().Now() - before, c.sleep + 1);
    }
    EXPECT_EQ(m.State(), 3);
  }
}

TEST(MessageDisplay, SpeedFourWritesTheWholeTextInOneFrame) {
  StoryOptions o;
  o.Config.MessageSpeed = 4;
  MessageStory m(Messages({Sjis("あいうえお")}), o);
  m.Start();
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
  const uint32_t before = m.Session().Now();
  m.Frame();
  // All five characters arrive in a frame that lasts 1 ms, so no sleep is taken per character.
  EXPECT_EQ(TypedOnFirstLine(m), 5);
  EXPECT_EQ(m.State(), 3);
  EXPECT_EQ(m.Session().Now() - before, 1u);
  // The rectangle is the whole text area, not the five cells from 72 to 192. Its top lies 24 rows
  // above the first line.
  EXPECT_EQ(TheApp->DirtyRect.left, 72);
  EXPECT_EQ(TheApp->DirtyRect.top, 452);
  EXPECT_EQ(TheApp->DirtyRect.right, 730);
  EXPECT_EQ(TheApp->DirtyRect.bottom, 560);
}

TEST(MessageDisplay, FirstClickCompletesTheTextSecondClickAdvances) {
  MessageStory m(Messages({Sjis("あいうえお"), Sjis("かき")}));
  m.Start();
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
  m.Frame();
  ASSERT_EQ(TypedOnFirstLine(m), 1);
  // One character is out, so this click's frame has to write the other four.
  m.Click();
  EXPECT_EQ(TypedOnFirstLine(m), 5);
  EXPECT_EQ(m.State(), 3);
  m.Frame(5);  // the click was used up: the message still waits
  EXPECT_EQ(m.Mode(), ModeMessage);
  EXPECT_EQ(m.State(), 3);
  // Showing the whole text does not count as reading it; the flag is still clear here and is set
  // when the message is left.
  EXPECT_EQ(ConfigData->ReadFlag(1), 0);
  m.Click();
  EXPECT_EQ(m.Mode(), ModeScript);
  EXPECT_EQ(ConfigData->ReadFlag(1), 1);  // read once left
  // No input goes in from here on, so the second message reaches its waiting state by typing
  // alone.
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 3; }));
  EXPECT_EQ(TypedOnFirstLine(m), 2) << "the next message starts typing with no click of its own";
}

TEST(MessageDisplay, CtrlOnAReadMessageWritesItWholeAndLeavesItAtOnce) {
  StoryOptions o;
  // Only message 1 is marked read, so the same held key meets a read message first and an unread
  // one after it.
  o.Config.ReadMessages = {1};
  MessageStory m(Messages({Sjis("あいうえお"), Sjis("かき")}), o);
  // Ctrl goes down before the story starts and is not let go, so both messages see it held.
  m.Session().PressKey(platform::KeyControl);
  m.Start();
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
  uint32_t before = m.Session().Now();
  m.Frame();
  EXPECT_EQ(TypedOnFirstLine(m), 5);
  // Not even the frame's usual 1 ms passes, unlike at speed 4.
  EXPECT_EQ(m.Session().Now(), before) << "no sleep while Ctrl races through";
  // With no click, the very next frame leaves the message.
  m.Frame();
  EXPECT_EQ(m.Mode(), ModeScript);
  // The unread message after it is typed a character at a time, Ctrl or not.
  ASSERT_TRUE(m.Session().TickUntil([&] { return m.Mode() == ModeMessage && m.State() == 2; }));
  m.Frame();
  EXPECT_EQ(TypedOnFirstLine(m), 1);
}

TEST(MessageDisplay, TheNamePlateStartsByTheNamesLength) {
  struct Case {
    const char* name;
    int x;
  };
  // Each further character moves the name's start 11 pixels to the left: 81 for one, 81 - 11 = 70
  // for two, 81 - 33 = 48 for four.
  for (const Case& c : {Case{"ミ", 81}, Case{"ミオ", 70}, Case{"ミオナツ", 48}}) {
    SCOPED_TRACE(c.x);
    ScriptWriter w;
    // A text that opens with the full-width mark names the speaker of the text after it and does
    // not wait for the player itself.
    w.Text(Sjis("＃") + Sjis(c.name));
    w.Text(Sjis("あ"));
    w.Text(Sjis("い"));  // no speaker line before it: no plate
    w.End();
    MessageStory m(w);
    m.Start();
    ASSERT_TRUE(m.UntilWaiting());
    EXPECT_EQ(TheScenario->SpeakerName, Sjis(c.name));
    // Row 425 runs through the name, two rows below its top at 423, and the scan covers the full
    // 800 pixels. With no name it therefore finds -1.
    EXPECT_EQ(m.FirstInk(425), c.x);
    EXPECT_EQ(m.Pixel(c.x + kGlyph, 423 + kGlyph), 0u);  // the name's shadow
    EXPECT_EQ(m.Pixel(2, 412), kPlateColour);
    EXPECT_EQ(TheApp->Backlog[BacklogSpeaker][0], Sjis(c.name));
    m.Click();
    ASSERT_TRUE(m.UntilWaiting());
    // The speaker holds for one message only: the second has no speaker line, so the name is
    // emptied and the plate is taken off.
    EXPECT_FALSE(TheScenario->SpeakerName.has_value());
    EXPECT_EQ(m.Pixel(2, 412), 0u) << "the stage shows where the plate was";
    EXPECT_EQ(m.FirstInk(425), -1);
  }
}

TEST(MessageDisplay, SpecialGlyphSevenComesFromItsCellAndCountsFourBytes) {
  // 23 pairs and the glyph make 50 bytes: the line ends after it.
  MessageStory m(Messages({Sjis("あ∬07い"), Repeat(Sjis("あ"), 23) + Sjis("∬07い")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  // The glyph takes the second cell, at 72 + 24 = 96, after one ordinary character.
  const int gx = kLineStart + kGlyph;
  EXPECT_EQ(m.Pixel(gx, kLineY), GaijiColour(7));
  // Row 24 is the 25th row, so the glyph's picture reaches lower than a 24-pixel text box.
  EXPECT_EQ(m.Pixel(gx + 23, kLineY + 24), GaijiColour(7));
  EXPECT_EQ(m.Pixel(gx + 24, kLineY + 12) , kInk) << "the pen moved on by 24";
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(m.Pixel(kLineStart + 23 * kGlyph, kLineY), GaijiColour(7));
  EXPECT_TRUE(m.Inked(kLineStart, kLineY + 30)) << "the character after it opens the next line";
}

TEST(MessageDisplay, ForcedBreakAndTheForbiddenCharacterAtTheLinesEnd) {
  MessageStory m(Messages({Sjis("あ＄い"), Repeat(Sjis("あ"), 25) + Sjis("。い")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_TRUE(m.Inked(kLineStart, kLineY + 30));
  EXPECT_FALSE(m.Inked(kLineStart + kGlyph + 1, kLineY + 1)) << "the break mark is not drawn";
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  // 25 two-byte characters fill the 50 bytes of a line, so the full stop stands at 72 + 25 * 24 =
  // 672, past the last full cell.
  const int hangX = kLineStart + 25 * kGlyph;
  EXPECT_TRUE(m.Inked(hangX, kLineY)) << "the full stop hangs at the full line's end";
  EXPECT_EQ(m.Pixel(hangX + kGlyph, kLineY + kGlyph), kWindowColour) << "drawn without a shadow";
  EXPECT_TRUE(m.Inked(kLineStart, kLineY + 30));
  // The second line holds just the one character after the full stop, so its second cell is empty.
  EXPECT_FALSE(m.Inked(kLineStart + kGlyph + 1, kLineY + 31));
}

TEST(MessageDisplay, RightClickOrSpaceHidesTheWindowAndAnyOfTheThreeBringsItBack) {
  ScriptWriter w;
  w.SetMessageId(1);
  w.Text(Sjis("あ#v(0)v1.ogg#い"));
  w.End();
  StoryOptions o;
  // The voice file has to exist, or there would be no playing voice for the hiding to stop.
  o.Voices = {"v1.ogg"};
  MessageStory m(w, o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  ASSERT_NE(CurrentVoice, nullptr);
  m.RightClick();
  EXPECT_EQ(TheScenario->WindowHidden, 1);
  EXPECT_EQ(m.Pixel(10, 470), 0u) << "the stage without the window";
  EXPECT_EQ(CurrentVoice, nullptr) << "hiding stops the voice";
  // Frames without input neither bring the window back nor advance the message.
  m.Frame(3);
  EXPECT_EQ(m.Mode(), ModeMessage);
  m.Click();
  EXPECT_EQ(TheScenario->WindowHidden, 0);
  EXPECT_EQ(m.Pixel(10, 470), kWindowColour);
  EXPECT_TRUE(m.Inked(kLineStart, kLineY));
  EXPECT_EQ(CurrentVoice, nullptr) << "and showing does not start it again";
  EXPECT_EQ(m.Mode(), ModeMessage) << "the click only showed the window";
  // This frame sees the mouse button's release before the space key goes down.
  m.Frame();
  m.Key(platform::KeySpace);
  EXPECT_EQ(TheScenario->WindowHidden, 1);
  // The release of the space key is seen here, so the next press counts as a new one.
  m.Frame();
  m.Key(platform::KeySpace);
  EXPECT_EQ(TheScenario->WindowHidden, 0);
  EXPECT_EQ(m.Mode(), ModeMessage);
}

TEST(MessageDisplay, TheClickIconTurnsWhileTheMessageWaits) {
  MessageStory m(Messages({Sjis("あ")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  // The icon stands four pixels after the last character's cell, at 72 + 24 + 4 = 100.
  const int x = kLineStart + kGlyph + 4, y = kLineY;
  m.Frame();
  EXPECT_EQ(m.Pixel(x, y), IconColour(1));
  EXPECT_EQ(TheApp->DirtyRect.left, x);
  // 100 ms is too short for the icon to turn; the second 100 ms below brings it to picture 2.
  m.Session().AdvanceTime(100);
  m.Frame();
  EXPECT_EQ(m.Pixel(x, y), IconColour(1));
  m.Session().AdvanceTime(100);
  m.Frame();
  EXPECT_EQ(m.Pixel(x + 23, y + 23), IconColour(2));
  // Each wait is long enough for one step. From picture 2, seven steps show 3, 4, 5, 6, 7, 8 and
  // then 1 again.
  for (int i = 0; i < 7; ++i) {
    m.Session().AdvanceTime(181);
    m.Frame();
  }
  EXPECT_EQ(m.Pixel(x, y), IconColour(1)) << "eight frames, round again";
}

// A stand-in for the log review screen.
struct FakeScreen {
  uint8_t State = 0;
  void Tick(WindowHandle) {}
};
std::unique_ptr<FakeScreen> TheFakeLogReview;

TEST(MessageDisplay, TheLeftKeyOpensTheLogReviewOnceThereIsAnEarlierMessageAndItsScreen) {
  for (bool built : {false, true}) {
    SCOPED_TRACE(built);
    StoryOptions o;
    // This runs after the program has registered its own modes, so Clear also takes out a log
    // review screen the program put there.
    o.RegisterModes = [built](ModeTable& t) {
      if (built)
        t.RegisterScreen(ModeLogReview, TheFakeLogReview);
      else
        t.Clear(ModeLogReview);
    };
    MessageStory m(Messages({Sjis("あ"), Sjis("い")}), o);
    m.Start();
    ASSERT_TRUE(m.UntilWaiting());
    m.Key(platform::KeyLeft);
    m.Frame();
    EXPECT_EQ(m.Mode(), ModeMessage) << "one message: nothing to review";
    m.Click();
    ASSERT_TRUE(m.UntilWaiting());
    m.Key(platform::KeyLeft);
    // The wheel turn is a second way of asking for the log; without a screen, neither input may
    // leave the message.
    m.Session().Wheel(1);
    m.Frame();
    if (!built) {
      EXPECT_EQ(m.Mode(), ModeMessage) << "no screen: nothing happens";
      continue;
    }
    EXPECT_EQ(m.Mode(), ModeLogReview);
    EXPECT_EQ(TheApp->PreviousMode, ModeMessage);
    // A picture of the screen has to be taken before the mode changes, for the review to have
    // something to stand on.
    EXPECT_NE(ScreenSnapshot, nullptr);
  }
}

TEST(MessageDisplay, AMessageIdPastTheReadFlagsReadsAsUnreadAndIsNeverMarked) {
  StoryOptions o;
  // The first message has id 59999, whose flag can be set in the file; the second gets 60000, one
  // past it.
  o.Config.ReadMessages = {59999};
  MessageStory m(Messages({Sjis("あ"), Sjis("い")}, 59999), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(TheScenario->MessageId, 60000u);
  EXPECT_EQ(ConfigData->ReadFlag(60000), 0);
  // Copied once the first message has been left, so a difference found later can only come from
  // leaving the second.
  const std::vector<uint8_t> before(ConfigData->FileImage().begin(), ConfigData->FileImage().end());
  m.Click();
  ASSERT_TRUE(m.UntilMode(ModeTitle));
  // The whole file image is compared, so a mark written outside the flags would show as well.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ConfigData->FileImage().begin()));
}

}  // namespace
