// The window's eight buttons, skip and auto mode, and the click that ends them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/message/MessageWindowButtons.h"
#include "tests/message/MessageStory.h"

namespace {

using namespace message_test;

// Row and left edge of the text line that Inked probes. With 24 pixels to a character, character
// k, counted from 0, starts at kLineStart + 24 * k.
constexpr int kLineY = 476;
constexpr int kLineStart = 72;
// The values are also the row argument of ButtonColour and the result of LookOf, so their order
// has to match the rows of the button picture.
enum Row { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

// Ids count up from 1 in the order of the texts, so the tests can wait for MessageId 2 or 3 and
// list ids in ReadMessages by position.
ScriptWriter Messages(std::initializer_list<std::string> texts, Program game = Program::First) {
  ScriptWriter w(game);
  uint32_t id = 1;
  for (const std::string& t : texts) {
    w.SetMessageId(id++);
    w.Text(t);
  }
  w.End();
  return w;
}

// What button n shows: the row of its cell, or -1 when none is drawn there.
int LookOf(const MessageStory& m, int n) {
  // One pixel in the middle of the button decides: it is compared with the colour of each of the
  // four rows, and the first equal one wins. This works only while the rows of a button differ in
  // colour.
  const uint32_t p = m.Pixel(ButtonX(n), ButtonY(n));
  for (int row = 0; row < 4; ++row)
    if (p == ButtonColour(n, row)) return row;
  return -1;
}

// Stand-ins for the screens the buttons open, which come later.
struct FakeScreen {
  // Tick does nothing, so a mode opened by a button stays the current one and the test can look at
  // the state it was entered with.
  uint8_t State = 0;
  void Tick(WindowHandle) {}
};
// A unique_ptr cannot be copied, so the mode table is given these objects themselves. At namespace
// scope they outlive every story that registers them.
std::unique_ptr<FakeScreen> FakeConfig, FakeLoad, FakeSave, FakeMenu, FakeLog, FakeReplay;
void RegisterFakes(ModeTable& t) {
  t.RegisterScreen(ModeConfig, FakeConfig);
  t.RegisterScreen(ModeLoad, FakeLoad);
  t.RegisterScreen(ModeSave, FakeSave);
  t.RegisterScreen(ModeMenuDialog, FakeMenu);
  t.RegisterScreen(ModeLogReview, FakeLog);
  t.RegisterScreen(ModeSceneReplay, FakeReplay);
}

TEST(WindowButtons, HitTest) {
  // The defaults describe an unread message with no mode running and two backlog entries. Each
  // case names only what differs, so {.button = 5, .backlog = 1} shows that the log review needs
  // more than one entry.
  struct Case {
    int button;  // pointer at its middle; 0: between buttons; -1: at its right edge
    uint8_t mode = ModeMessage;
    uint8_t skip = 0, autoOn = 0, skipMode = 0, read = 0;
    int32_t backlog = 2;
    uint8_t replay = 0;
    Program game = Program::First;
    uint8_t expected = 0;
  };
  const Case cases[] = {
      {.button = 0, .expected = 0},
      {.button = 1, .expected = 1},
      {.button = 2, .expected = 2},
      {.button = 3, .expected = 3},
      {.button = 4, .expected = 4},
      {.button = 5, .expected = 5},
      {.button = 5, .backlog = 1, .expected = 0},
      {.button = 6, .read = 1, .expected = 0},
      {.button = 7, .expected = 0},  // unread and skip mode 0: skip cannot start
      {.button = 7, .read = 1, .expected = 7},
      {.button = 7, .skipMode = 1, .expected = 7},
      {.button = 8, .expected = 8},
      {.button = -1, .expected = 0},
      // A mode that runs: no button outside the choices; in the choices the other one.
      {.button = 1, .autoOn = 1, .expected = 0},
      {.button = 7, .skip = 1, .read = 1, .expected = 0},
      {.button = 8, .mode = ModeChoice, .autoOn = 1, .expected = 0},
      {.button = 7, .mode = ModeChoice, .autoOn = 1, .read = 1, .expected = 7},
      {.button = 7, .mode = ModeChoice, .skip = 1, .read = 1, .expected = 0},
      {.button = 8, .mode = ModeChoice, .skip = 1, .expected = 8},
      // The first program's scene replay: load and save rest, skip needs no read flag.
      {.button = 2, .replay = 1, .expected = 0},
      {.button = 3, .replay = 1, .expected = 0},
      {.button = 4, .replay = 1, .expected = 4},
      {.button = 7, .replay = 1, .expected = 7},
      {.button = 7, .mode = ModeChoice, .skip = 1, .replay = 1, .expected = 0},
      {.button = 2, .replay = 1, .game = Program::Second, .expected = 2},
      {.button = 3, .replay = 1, .game = Program::Second, .expected = 3},
      {.button = 7, .replay = 1, .game = Program::Second, .expected = 0},
      {.button = 7, .read = 1, .game = Program::Second, .expected = 7},
  };
  // A story is built for one program, so each pass runs only the cases of its own game.
  for (Program game : {Program::First, Program::Second}) {
    StoryOptions o;
    o.Game = game;
    MessageStory m(Messages({Sjis("あ"), Sjis("い")}, game), o);
    m.Start();
    ASSERT_TRUE(m.UntilWaiting());
    m.Click();
    ASSERT_TRUE(m.UntilWaiting());
    for (const Case& c : cases) {
      if (c.game != game) continue;
      SCOPED_TRACE(::testing::Message() << "button " << c.button << " mode " << int(c.mode) << " skip " << int(c.skip)
                                        << " auto " << int(c.autoOn) << " skipMode " << int(c.skipMode) << " read "
                                        << int(c.read) << " backlog " << c.backlog << " replay " << int(c.replay));
      // Every value the cases vary is written again for each case, so nothing is left over from
      // the one before.
      Scenario& s = m.Story();
      TheApp->AppMode = c.mode;
      s.SkipActive = c.skip;
      s.AutoActive = c.autoOn;
      s.ReplayMode = c.replay;
      ConfigData->SkipMode = c.skipMode;
      ConfigData->SetReadFlag(s.MessageId, c.read);
      TheApp->BacklogCount = c.backlog;
      // For -1 the pointer is at the right value of button 1's rectangle, and the case expects 0:
      // the right edge is already outside. For 0 it is at x 644 on the same row, in a gap.
      const int x = c.button > 0 ? ButtonX(c.button) : c.button == 0 ? 644 : ButtonRect(1).right;
      const int y = c.button > 0 ? ButtonY(c.button) : ButtonY(1);
      m.MoveMouse(x, y);
      m.Session().Pump();
      EXPECT_EQ(HitWindowButton(s), c.expected);
    }
  }
}

TEST(WindowButtons, TheWindowOpensWithEachButtonsLook) {
  StoryOptions o;
  // Without the read flag the hit test would turn button 7 away, and it could not show the hover
  // look checked below.
  o.Config.ReadMessages = {1};
  MessageStory m(Messages({Sjis("あ")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(LookOf(m, n), n == 6 ? kDisabled : kNormal) << n;
  // Hover on one, then the next: the first goes back to normal.
  m.MoveMouse(ButtonX(1), ButtonY(1));
  m.Frame();
  EXPECT_EQ(LookOf(m, 1), kHover);
  // A new look must also be marked for repainting, and the marked area has to reach up to row 460.
  EXPECT_EQ(TheApp->DirtyRect.top, 460);
  m.MoveMouse(ButtonX(7), ButtonY(7));
  m.Frame();
  EXPECT_EQ(LookOf(m, 1), kNormal);
  EXPECT_EQ(LookOf(m, 7), kHover);
  m.MoveMouse(ButtonX(6), ButtonY(6));
  m.Frame();
  EXPECT_EQ(LookOf(m, 6), kDisabled) << "the resting button has no hover look";
  EXPECT_EQ(LookOf(m, 7), kNormal);
}

// Also a button that is not enabled: the resting one, the log review with one message,
// skip on an unread message.
TEST(WindowButtons, AButtonWhoseScreenIsNotBuiltUsesUpTheClick) {
  StoryOptions o;
  o.Effects = {"se075.ogg"};
  // The log review is clickable on the second message, so for button 5 it is the missing screen
  // alone that stops the click. Buttons 6 and 7 are turned away earlier, by not being enabled.
  o.RegisterModes = [](ModeTable& t) { t.Clear(ModeLogReview); };
  MessageStory m(Messages({Sjis("あ"), Sjis("い")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  for (int n : {5, 6, 7}) {
    SCOPED_TRACE(n);
    m.MoveMouse(ButtonX(n), ButtonY(n));
    m.Frame();  // the hover look
    m.Click(ButtonX(n), ButtonY(n));
    // Extra frames give a click that was not used up the time to advance the message.
    m.Frame(3);
    EXPECT_EQ(m.Mode(), ModeMessage);
    EXPECT_EQ(m.State(), 3);
    EXPECT_EQ(TheScenario->MessageId, 2u) << "the click did not advance";
    EXPECT_EQ(SeChannel[1], nullptr) << "no click sound";
    EXPECT_EQ(TheMouse->Left, 0);
  }
}

TEST(WindowButtons, TheSystemScreensOpenOverTheWindow) {
  struct Case {
    int button;
    uint8_t mode;
    // The flags say whether the click effect plays, whether the button is left in its pressed look
    // rather than the hover one, and whether OpenedFrom is set to 2. The menu only presses its
    // button, and the log review only plays the sound.
    bool sound, pressed, marks;
  };
  for (const Case& c : {Case{1, ModeConfig, true, true, true}, Case{2, ModeLoad, true, true, true},
                        Case{3, ModeSave, true, true, true}, Case{4, ModeMenuDialog, false, true, false},
                        Case{5, ModeLogReview, true, false, false}}) {
    SCOPED_TRACE(c.button);
    StoryOptions o;
    o.Effects = {"se075.ogg"};
    // The second message has a voice that is still playing at the click, so the last check can
    // tell which screen cuts it off.
    o.Voices = {"v1.ogg"};
    o.RegisterModes = RegisterFakes;
    MessageStory m(Messages({Sjis("あ"), Sjis("#v(0)v1#い")}), o);
    m.Start();
    ASSERT_TRUE(m.UntilWaiting());
    m.Click();
    ASSERT_TRUE(m.UntilWaiting());
    ASSERT_NE(CurrentVoice, nullptr);
    m.MoveMouse(ButtonX(c.button), ButtonY(c.button));
    m.Frame();
    ASSERT_EQ(LookOf(m, c.button), kHover);
    m.Click(ButtonX(c.button), ButtonY(c.button));
    EXPECT_EQ(m.Mode(), c.mode);
    EXPECT_EQ(TheApp->PreviousMode, ModeMessage);
    EXPECT_EQ(TheScenario->OpenedFrom, c.marks ? 2 : 0);
    EXPECT_EQ(SeChannel[1] != nullptr, c.sound);
    EXPECT_EQ(LookOf(m, c.button), c.pressed ? kPressed : kHover);
    ASSERT_NE(ScreenSnapshot, nullptr);
    // The top byte is masked off because ButtonColour has none. For button 1 the window now shows
    // kPressed while the snapshot holds kHover, so the snapshot must be taken before the pressed
    // look is drawn.
    const uint32_t kept = *ScreenSnapshot->GetSurface()->PixelAt(ButtonX(c.button), ButtonY(c.button)) & 0xFFFFFF;
    // The menu lies over the window without the hover look; the others keep what was shown.
    EXPECT_EQ(kept, ButtonColour(c.button, c.button == 4 ? kNormal : kHover));
    EXPECT_EQ(CurrentVoice == nullptr, c.button == 4) << "only the menu silences the voice";
  }
}

TEST(WindowButtons, TheFirstProgramsReplayAsksBeforeItEnds) {
  StoryOptions o;
  o.RegisterModes = RegisterFakes;
  ScriptWriter w;
  // The leading ＃ makes this text the speaker's name and not a message, which gives the replay's
  // end a SpeakerName to clear.
  w.Text(Sjis("＃ミオ"));
  w.Text(Sjis("あ"));
  w.End();
  MessageStory m(w, o);
  m.Start();
  // Set before the window opens, because load and save must already have the disabled look when it
  // appears.
  TheScenario->ReplayMode = 1;  // as the scene replay starts its script
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(LookOf(m, 2), kDisabled);
  EXPECT_EQ(LookOf(m, 3), kDisabled);
  // Both places that hold the music's name are filled in, so that their clearing at the end of the
  // replay can be seen.
  std::snprintf(TheApp->BgmName, sizeof TheApp->BgmName, "m05.ogg");
  TheScenario->PlayingBgm = "m05.ogg";

  // The answer has to be queued before the click, as the box opens and returns within the click's
  // own frame.
  m.Session().Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
  m.MoveMouse(ButtonX(4), ButtonY(4));
  m.Frame();
  m.Click(ButtonX(4), ButtonY(4));
  ASSERT_EQ(m.Session().Boxes().size(), 1u);
  EXPECT_EQ(m.Session().Boxes()[0].text, Sjis("シーン再生を中断しますか？"));
  EXPECT_EQ(m.Session().Boxes()[0].caption, "Vellmora");
  EXPECT_EQ(m.Session().Boxes()[0].buttons, platform::BoxButtons::OkCancel);
  m.Frame(2);
  EXPECT_EQ(m.Mode(), ModeMessage) << "Cancel leaves everything as it was";
  EXPECT_TRUE(TheScenario->SpeakerName.has_value());

  m.Session().Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
  m.Click(ButtonX(4), ButtonY(4));
  EXPECT_EQ(m.Mode(), ModeSceneReplay);
  EXPECT_EQ(m.State(), 0);
  EXPECT_FALSE(TheScenario->SpeakerName.has_value());
  EXPECT_FALSE(TheScenario->PlayingBgm.has_value());
  EXPECT_STREQ(TheApp->BgmName, "");
}

TEST(WindowButtons, SkipRacesThroughReadMessagesAndStopsAtTheFirstUnreadOne) {
  StoryOptions o;
  // Message 3 is left out on purpose: it is the unread one at which skip has to stop.
  o.Config.ReadMessages = {1, 2};
  o.Effects = {"se075.ogg"};
  MessageStory m(Messages({Sjis("あいうえお"), Sjis("かきくけこ"), Sjis("さしすせそ")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.MoveMouse(ButtonX(7), ButtonY(7));
  m.Frame();
  m.Click(ButtonX(7), ButtonY(7));
  EXPECT_EQ(TheScenario->SkipActive, 1);
  EXPECT_EQ(LookOf(m, 7), kPressed);
  EXPECT_NE(SeChannel[1], nullptr);
  // The pointer leaves the button so that the looks checked later come from skip being on or off
  // and not from hovering.
  m.MoveMouse(400, 300);
  // The read message 2 goes by whole, in one frame, and is left in the next.
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->MessageId == 2 && TheApp->AppMode == ModeMessage; }));
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->SubState == 2; }));
  EXPECT_EQ(LookOf(m, 7), kPressed);
  // The clock moves only when a frame sleeps, so an equal time after the next frame proves that it
  // did not.
  const uint32_t before = m.Session().Now();
  m.Frame();
  EXPECT_EQ(m.State(), 3);
  EXPECT_EQ(m.Session().Now(), before) << "no sleep while skipping a read message";
  // State 3 lasts a single frame here: skip leaves the message without a click.
  m.Frame();
  EXPECT_EQ(m.Mode(), ModeScript);
  // Message 3 is unread: skip ends as the window opens, and it is typed normally.
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->MessageId == 3 && TheScenario->SubState == 2; }));
  EXPECT_EQ(TheScenario->SkipActive, 0);
  EXPECT_EQ(LookOf(m, 7), kNormal);
  // After one typing frame only the first of five characters is there. Had skip still been on, the
  // whole line would be inked.
  m.Frame();
  EXPECT_TRUE(m.Inked(kLineStart, kLineY));
  EXPECT_FALSE(m.Inked(kLineStart + 24, kLineY));
}

TEST(WindowButtons, AutoLeavesAMessage1501msAfterItsTextAndRightAfterItsVoice) {
  StoryOptions o;
  o.Effects = {"se075.ogg"};
  o.Voices = {"v1.ogg"};
  MessageStory m(Messages({Sjis("あ"), Sjis("い"), Sjis("#v(0)v1#う"), Sjis("え")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.MoveMouse(ButtonX(8), ButtonY(8));
  m.Frame();
  m.Click(ButtonX(8), ButtonY(8));
  ASSERT_EQ(TheScenario->AutoActive, 1);
  EXPECT_EQ(LookOf(m, 8), kPressed);
  m.MoveMouse(400, 300);
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->MessageId == 2 && TheScenario->SubState == 3; }));
  const uint32_t done = TheScenario->TextDoneTime;
  // x is 72 + 24 + 4 = 100, just past the message's only character, where the click icon would be
  // drawn.
  const int x = kLineStart + 24 + 4;
  // Read before the loop, while the message is still waiting.
  const uint32_t icon = m.Pixel(x, kLineY);
  uint32_t frameTime = 0;
  while (m.Mode() == ModeMessage) {
    // Taken before the frame runs, so after the loop it is the time the leaving frame saw, without
    // any sleep of its own. At exactly 1500 ms the message has to stay; 1501 is the first that
    // counts.
    frameTime = m.Session().Now();
    m.Frame();
    ASSERT_LT(frameTime - done, 2000u);
  }
  EXPECT_EQ(frameTime - done, 1501u) << "more than 1500 ms after the text was complete";
  EXPECT_EQ(icon, kWindowColour) << "while auto mode waits the click icon stays away";

  // With a voice: the message is left in the frame after the voice has finished.
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->MessageId == 3 && TheScenario->SubState == 3; }));
  ASSERT_NE(CurrentVoice, nullptr);
  // Frames do not move the sound's own clock, so the voice is still playing after 3000 of them.
  // Only the Advance call below lets it finish.
  m.Frame(3000);
  EXPECT_EQ(TheScenario->MessageId, 3u) << "waits for the voice however long it takes";
  m.Session().Audio()->Advance(44100);
  m.Frame();
  EXPECT_EQ(m.Mode(), ModeScript);
  EXPECT_EQ(CurrentVoice, nullptr);
}

TEST(WindowButtons, AClickEndsAutoModeWithoutAdvancing) {
  StoryOptions o;
  o.Effects = {"se075.ogg"};
  // The second text has nine characters, so typing is still far from its end when the click comes.
  MessageStory m(Messages({Sjis("あ"), Sjis("いうえおかきくけこ")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.MoveMouse(ButtonX(8), ButtonY(8));
  m.Frame();
  m.Click(ButtonX(8), ButtonY(8));
  // Off the button, so the later click is an ordinary one and the button can return to its normal
  // look instead of hover.
  m.MoveMouse(400, 300);
  ASSERT_TRUE(m.Session().TickUntil([] { return TheScenario->MessageId == 2 && TheScenario->SubState == 2; }));
  m.Frame();
  m.Click();  // during typing with auto on: neither completes nor advances
  EXPECT_EQ(TheScenario->AutoActive, 0);
  EXPECT_EQ(LookOf(m, 8), kNormal);
  // The button's return to its normal look has to be marked for repainting too, down to the bottom
  // of the screen.
  EXPECT_EQ(TheApp->DirtyRect.bottom, 600);
  EXPECT_EQ(m.State(), 2);
  // 72 + 24 * 8 = 264 is where the ninth and last character starts. It would be inked only if the
  // click had completed the text.
  EXPECT_FALSE(m.Inked(kLineStart + 24 * 8, kLineY)) << "the text was not completed";
}

}  // namespace
