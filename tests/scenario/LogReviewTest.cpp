// The log review inside the message window: the entry before the current message first,
// stepping older and newer, leaving, and how each entry is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Keyboard.h"
#include "engine/font/Font.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/choice/ChoiceLayout.h"
#include "scenario/history/LogReviewScreen.h"
#include "tests/scenario/SjisText.h"
#include "tests/scenario/StoryRun.h"

namespace {

using story_test::ButtonColour;
using story_test::GaijiColour;
using story_test::StoryFiles;
using story_test::StoryRun;

constexpr uint32_t kInk = 0x00FFFF;
constexpr uint32_t kChoiceInk = 0xF000FF;
const Program kPrograms[] = {Program::First, Program::Second};
const char* Name(Program p) { return p == Program::First ? "first program" : "second program"; }

const std::string kMio = "\x83\x7e\x83\x49";  // ミオ

// Messages 0 to n-1 with their ids; a speaker line before the one at `spoken`.
ScriptWriter Messages(Program program, const std::vector<std::string>& texts, int spoken = -1) {
  ScriptWriter w(program);
  for (size_t m = 0; m < texts.size(); ++m) {
    if (int(m) == spoken) w.Text(sjis::Pairs({sjis::Sharp}) + kMio);
    w.SetMessageId(uint32_t(m));
    w.Text(texts[m]);
  }
  const ScriptWriter::Label loop = w.Here();
  w.Goto(loop);
  return w;
}

StoryFiles Files(ScriptWriter script) {
  StoryFiles files;
  files.Scripts.push_back({"start.s", std::move(script)});
  files.Config = story_test::ConfigStart(4, 0);  // whole texts at once
  return files;
}

// Clicks through the messages until message `id` waits for its click.
void WaitAt(StoryRun& run, uint32_t id) {
  for (int guard = 0; guard < 50; ++guard) {
    ASSERT_TRUE(run.UntilMode(ModeMessage, 3));
    if (run.story().MessageId == id) return;
    run.Click(300, 300);
  }
  FAIL() << "message " << id << " never waited";
}

// Pixels of the colour, or of a glyph's ink in it (a glyph's fully covered pixels come
// within a few steps of its colour).
bool Near(uint32_t pixel, uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    const int a = int(pixel >> shift & 0xFF), b = int(colour >> shift & 0xFF);
    if (a < b - 8 || a > b + 8) return false;
  }
  return true;
}
int CountColour(StoryRun& run, const Rect& r, uint32_t colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Near(run.Pixel(x, y), colour);
  return n;
}

const Rect kTextRows{72, 470, 770, 600};
const Rect kFirstRow{72, 470, 770, 500};
const Rect kSecondRow{72, 505, 770, 530};
const Rect kNameArea{0, 420, 200, 452};

uint32_t ButtonPixel(StoryRun& run, int button) {
  const Rect& r = kWindowButtonRects[button - 1];
  return run.Pixel(r.left + 2, r.top + 2);
}

int ChoiceBarY(Program p) { return ChoiceLayoutOf(p).BarY(1) + 20; }

int Shown() { return TheLogReviewScreen ? TheLogReviewScreen->ShownEntry : -1; }

TEST(LogReview, OpensOnTheEntryBeforeTheCurrentMessageAndLeavesPastIt) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(Messages(program, {"m0", sjis::Repeat(sjis::A, 4), "m2"}, 1)));
    run.Start();
    WaitAt(run, 2);
    const uint32_t before = run.Pixel(300, 520);
    run.Press(platform::KeyLeft);
    run.Frame(2);  // drawn, then ready for input
    ASSERT_EQ(run.Mode(), ModeLogReview);
    EXPECT_EQ(TheApp->PreviousMode, ModeMessage);
    EXPECT_EQ(Shown(), 2) << "the entry before the newest";
    // The spoken entry: the plate with the name, the text, in the review's colour.
    EXPECT_EQ(run.Pixel(5, 415), story_test::kPlateColour);
    EXPECT_GT(CountColour(run, kNameArea, kInk), 10);
    EXPECT_GT(CountColour(run, kFirstRow, kInk), 20);
    // Older pressed, newer normal, every other button disabled.
    EXPECT_EQ(ButtonPixel(run, 5), ButtonColour(5, 2));
    EXPECT_EQ(ButtonPixel(run, 6), ButtonColour(6, 0));
    for (int b : {1, 2, 3, 4, 7, 8}) EXPECT_EQ(ButtonPixel(run, b), ButtonColour(b, 3)) << "button " << b;

    // Older: the narration, without a plate; older again stays on the oldest.
    run.Press(platform::KeyLeft);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(run.Pixel(5, 415), 0u) << "no plate without a speaker";
    EXPECT_EQ(CountColour(run, kNameArea, kInk), 0);
    run.Press(platform::KeyLeft);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(TheLogReviewScreen->HotButton, 0);
    // Newer, by the wheel towards the player; past the entry shown first the review ends.
    run.Wheel(-1);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(ButtonPixel(run, 6), ButtonColour(6, 2));
    run.Wheel(-1);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeMessage);
    EXPECT_EQ(run.story().SubState, 3) << "the message waits on";
    EXPECT_EQ(run.Pixel(300, 520), before) << "the screen it was opened over";
  }
}

TEST(LogReview, OpensByTheWheelAndByTheWindowButtonAndARightClickLeaves) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(Messages(program, {"m0", "m1", "m2", "m3"})));
    run.Start();
    WaitAt(run, 3);
    run.Wheel(1);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeLogReview);
    run.Wheel(1);  // in the review the wheel away steps older
    EXPECT_EQ(Shown(), 2);
    run.Click(300, 300, platform::KeyRButton);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeMessage);

    const Rect& log = kWindowButtonRects[4];
    run.Move(log.left + 5, log.top + 5);
    run.Click(log.left + 5, log.top + 5);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeLogReview);
    EXPECT_EQ(Shown(), 3);
    // The window's buttons 5 and 6 step; a click elsewhere only replays a voice.
    run.Click(log.left + 5, log.top + 5);
    EXPECT_EQ(Shown(), 2);
    const Rect& newer = kWindowButtonRects[5];
    run.Move(newer.left + 5, newer.top + 5);
    EXPECT_EQ(ButtonPixel(run, 6), ButtonColour(6, 1)) << "hovered";
    run.Click(newer.left + 5, newer.top + 5);
    EXPECT_EQ(Shown(), 3);
    run.Click(300, 300);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(run.Mode(), ModeLogReview);
    run.Press(platform::KeyEscape);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeMessage);
  }
}

TEST(LogReview, ARecordedChoiceIsOneRowInItsColourAndOpensFromTheChoiceToo) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    // A message, a list whose line goes into the history, a message, and a second list.
    ScriptWriter w(program);
    const ScriptWriter::Label after = w.NewLabel(), loop = w.NewLabel();
    w.SetMessageId(0);
    w.Text("m0");
    w.BeginChoices();
    w.AddChoice(sjis::Repeat(sjis::Kan, 30), after);
    w.Select(0);
    w.Place(after);
    w.SetMessageId(1);
    w.Text("m1");
    w.BeginChoices();
    w.AddChoice("x", loop);
    w.Select(1);
    w.Place(loop);
    w.Goto(loop);
    StoryRun run(program, Files(std::move(w)));
    run.Start();
    WaitAt(run, 0);
    run.Click(300, 300);
    ASSERT_TRUE(run.UntilMode(ModeChoice, 1));
    const int barY = ChoiceBarY(program);
    run.Move(400, barY);
    run.Click(400, barY);
    WaitAt(run, 1);
    run.Click(300, 300);
    ASSERT_TRUE(run.UntilMode(ModeChoice, 1));
    const uint32_t bar = run.Pixel(400, barY - 15);
    const Rect& log = kWindowButtonRects[4];
    run.Move(log.left + 5, log.top + 5);
    run.Click(log.left + 5, log.top + 5);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeLogReview);
    EXPECT_EQ(TheApp->PreviousMode, ModeChoice);
    EXPECT_EQ(Shown(), 2) << "the line of the first list, before the newest entry";
    // 30 characters at 24 pixels would wrap a laid-out text after 25: the line stays one row.
    EXPECT_GT(CountColour(run, kFirstRow, kChoiceInk), 50);
    EXPECT_GT(CountColour(run, Rect{72 + 26 * 24, 470, 770, 500}, kChoiceInk), 10);
    EXPECT_EQ(CountColour(run, kSecondRow, kChoiceInk), 0);
    EXPECT_EQ(CountColour(run, kTextRows, kInk), 0);
    run.Press(platform::KeyLeft);
    EXPECT_GT(CountColour(run, kFirstRow, kInk), 10) << "the message before it";
    run.Press(platform::KeyRight);
    EXPECT_GT(CountColour(run, kFirstRow, kChoiceInk), 50) << "stepped to, the line keeps its colour";
    run.Click(300, 300, platform::KeyRButton);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeChoice);
    EXPECT_EQ(run.story().SubState, 1);
    EXPECT_EQ(run.Pixel(400, barY - 15), bar) << "the options are back";
  }
}

TEST(LogReview, TextsAreLaidOutByTheWalkerWithEachProgramsSpecialGlyphs) {
  // Entry 0: 25 characters, then a comma that hangs at the first row's end. Entry 1: a
  // special glyph with the digits 07, then the height code, which outlives the review.
  const std::string hang = sjis::Repeat(sjis::A, 25) + sjis::Pairs({sjis::Ten}) + sjis::Pairs({sjis::Ka});
  const std::string glyph = sjis::Pairs({sjis::A, sjis::Gaiji}) + "07" + sjis::Pairs({sjis::A}) + "#s32#";
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(Messages(program, {hang, glyph, "m2"})));
    run.Start();
    WaitAt(run, 2);
    run.Press(platform::KeyLeft);
    run.Frame(2);
    ASSERT_EQ(run.Mode(), ModeLogReview);
    run.Press(platform::KeyLeft);
    const int rowEnd = 72 + 25 * 24;
    EXPECT_GT(CountColour(run, Rect{rowEnd, 470, rowEnd + 24, 500}, kInk), 5) << "the comma hangs on the first row";
    EXPECT_GT(CountColour(run, Rect{72, 505, 96, 530}, kInk), 5) << "the next character opens the second row";
    EXPECT_EQ(CountColour(run, Rect{100, 505, 770, 530}, kInk), 0);
    // The cell at the pen after one character: the first program's cell 7 of the sheet's
    // second row, the second program's first cell whatever the digits.
    run.Press(platform::KeyRight);
    const uint32_t cell = program == Program::First ? GaijiColour(7, 1) : GaijiColour(0, 0);
    EXPECT_GT(CountColour(run, Rect{80, 476, 130, 501}, cell), 400);
    run.Click(300, 300, platform::KeyRButton);
    run.Frame(2);
    EXPECT_EQ(TheFont->Size(), 32) << "the height code of an entry shown outlives the review";
  }
}

TEST(LogReview, AClickBesideTheButtonsReplaysTheEntrysVoiceAtItsSpeakersVolume) {
  for (Program program : kPrograms) {
    for (uint8_t voiceOff : {0, 1}) {
      SCOPED_TRACE(std::string(Name(program)) + (voiceOff ? ", voices off" : ""));
      ScriptWriter w(program);
      w.SetMessageId(0);
      w.PlayVoice("kai0001.ogg", false);  // the second speaker of both programs
      w.Text("m0");
      w.SetMessageId(1);
      w.Text("m1");
      w.SetMessageId(2);
      w.Text("m2");
      const ScriptWriter::Label loop = w.Here();
      w.Goto(loop);
      StoryFiles files = Files(std::move(w));
      files.Config = story_test::ConfigVoices(4, {40, 30, 50, 50, 50, 50, 80}, voiceOff);
      files.Extra.push_back({story_test::VoicePath(program, "kai0001.ogg"), story_test::VoiceFile(8820)});
      StoryRun run(program, files);
      run.Start();
      WaitAt(run, 2);
      run.Press(platform::KeyLeft);
      run.Frame(2);
      ASSERT_EQ(Shown(), 2);
      run.Click(300, 300);
      EXPECT_EQ(CurrentVoice, nullptr) << "an entry without a voice plays nothing";
      run.Press(platform::KeyLeft);
      run.Click(300, 300);
      if (voiceOff) {
        EXPECT_EQ(CurrentVoice, nullptr);
        continue;
      }
      ASSERT_NE(CurrentVoice, nullptr);
      int32_t volume = 1;
      ASSERT_TRUE(CurrentVoice->Buffer()->GetVolume(&volume));
      EXPECT_EQ(volume, OggSound::PercentToVolume(30)) << "the second speaker's volume";
      EXPECT_TRUE(CurrentVoice->Buffer()->IsPlaying());
      run.Press(platform::KeyRight);
      EXPECT_EQ(CurrentVoice, nullptr) << "stepping stops the replay";
    }
  }
}

TEST(LogReview, FewerThanTwoEntriesAndNoOpenerLeaveAtOnceForTheScript) {
  StoryRun run(Program::First, Files(Messages(Program::First, {"m0"})));
  run.Start();
  WaitAt(run, 0);
  run.Press(platform::KeyLeft);
  EXPECT_EQ(run.Mode(), ModeMessage) << "the Left key refuses";
  // Entered as the script's set-mode would: nobody stored a mode or a screen for it.
  const uint32_t shown = run.Pixel(300, 520);
  run.session->EnterMode(ModeLogReview);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.Pixel(300, 520), shown) << "nothing drawn";
}

}  // namespace
