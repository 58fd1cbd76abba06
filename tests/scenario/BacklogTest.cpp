// The backlog screen: four entries a page, scrolled by keys, wheel, buttons and thumb,
// each entry with its speaker's name and colour; entered by the script's set-mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font/Font.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/content/ContentShape.h"
#include "scenario/history/BacklogScreen.h"
#include "tests/scenario/SjisText.h"
#include "tests/scenario/StoryRun.h"

namespace {

using story_test::StoryFiles;
using story_test::StoryRun;

const Program kPrograms[] = {Program::First, Program::Second};
const char* Name(Program p) { return p == Program::First ? "first program" : "second program"; }

// n messages, then the backlog; after it the script sets variable 0 and waits in a loop.
ScriptWriter HistoryThenBacklog(Program program, int n) {
  ScriptWriter w(program);
  for (int m = 0; m < n; ++m) {
    w.SetMessageId(uint32_t(m));
    w.Text("m" + std::to_string(m));
  }
  w.SetMode(ModeBacklog);
  w.SetVar(0, 7);
  const ScriptWriter::Label loop = w.Here();
  w.Goto(loop);
  return w;
}

// The story runs to the backlog, each message clicked away (a click also cuts short the
// voice that a voice code waits for), and the page fades in.
void OpenBacklog(StoryRun& run) {
  run.Start();
  for (int guard = 0; guard < 300 && run.Mode() != ModeBacklog; ++guard) {
    if ((run.Mode() == ModeMessage && run.story().SubState == 3) || run.Mode() == ModeVoiceStart)
      run.Click(300, 300);
    else
      run.Frame();
  }
  ASSERT_EQ(run.Mode(), ModeBacklog);
  ASSERT_TRUE(run.Until([] { return TheBacklogScreen && TheBacklogScreen->State == 2; }));
}

StoryFiles Files(ScriptWriter script) {
  StoryFiles files;
  files.Scripts.push_back({"start.s", std::move(script)});
  files.Config = story_test::ConfigStart(4, 0);
  return files;
}

int First() { return TheBacklogScreen->FirstEntry; }

TEST(Backlog, OpensOnTheLastFourAndOnlyMoreThanFourScrollByKeysAndWheel) {
  struct Case {
    int entries;
    int opensAt;
    bool scrolls;
  };
  for (Program program : kPrograms) {
    for (Case c : {Case{5, 1, true}, Case{4, 0, false}, Case{2, 0, false}}) {
      SCOPED_TRACE(std::string(Name(program)) + ", " + std::to_string(c.entries) + " entries");
      StoryRun run(program, Files(HistoryThenBacklog(program, c.entries)));
      OpenBacklog(run);
      EXPECT_EQ(First(), c.opensAt);
      run.Move(400, 500);  // on box 4
      run.Press(platform::KeyDown);
      EXPECT_EQ(First(), c.opensAt) << "already at the last page";
      run.Wheel(1);
      EXPECT_EQ(First(), c.scrolls ? c.opensAt - 1 : c.opensAt);
      run.Move(400, 30);  // box 1
      run.Press(platform::KeyPrior);
      EXPECT_EQ(First(), 0);
      run.Press(platform::KeyNext);
      EXPECT_EQ(First(), c.scrolls ? c.opensAt : 0);
      // The buttons act within the bounds whatever the count.
      run.Move(790, 590);
      run.Click(790, 590);
      EXPECT_EQ(First(), c.opensAt);
      run.Move(790, 5);
      run.Click(790, 5);
      EXPECT_EQ(First(), std::max(c.opensAt - 1, 0));
    }
  }
}

TEST(Backlog, HoldingUpOnTheTopBoxScrollsALineAFrameUpToTheTop) {
  StoryRun run(Program::First, Files(HistoryThenBacklog(Program::First, 8)));
  OpenBacklog(run);
  ASSERT_EQ(First(), 4);
  // Up elsewhere moves the highlight one box and puts the cursor in it.
  run.Move(400, 330);  // box 3
  run.Press(platform::KeyUp);
  EXPECT_EQ(run.session->Backend().CursorX(), 4 + 753);
  EXPECT_EQ(run.session->Backend().CursorY(), 154 + 118);
  run.Frame(2);
  EXPECT_EQ(First(), 4);
  EXPECT_EQ(TheBacklogScreen->HotItem, 2);
  run.Move(400, 30);
  run.session->PressKey(platform::KeyUp);
  for (int expected : {3, 2, 1, 0, 0, 0}) {
    run.Frame();
    EXPECT_EQ(First(), expected);
  }
  run.session->ReleaseKey(platform::KeyUp);
  run.Frame();
}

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
Rect TextOfBox(int r) { return Rect{128, 34 + 146 * r, 778, 148 + 146 * r}; }
Rect NameOfBox(int r) { return Rect{4, 10 + 146 * r, 128, 34 + 146 * r}; }

TEST(Backlog, SpeechIsYellowNarrationWhiteAChoiceCentredInItsColour) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    ScriptWriter w(program);
    const ScriptWriter::Label after = w.NewLabel();
    w.SetMessageId(0);
    w.Text("m0");
    w.Text(sjis::Pairs({sjis::Sharp}) + "\x83\x7e\x83\x49");  // ＃ミオ
    w.SetMessageId(1);
    w.Text(sjis::Repeat(sjis::A, 4));
    w.BeginChoices();
    w.AddChoice(sjis::Repeat(sjis::Kan, 2), after);
    w.Select(0);
    w.Place(after);
    w.SetMode(ModeBacklog);
    const ScriptWriter::Label loop = w.Here();
    w.Goto(loop);
    StoryRun run(program, Files(std::move(w)));
    run.Start();
    for (int guard = 0; guard < 300 && run.Mode() != ModeChoice; ++guard) {
      if (run.Mode() == ModeMessage && run.story().SubState == 3)
        run.Click(300, 300);
      else
        run.Frame();
    }
    ASSERT_TRUE(run.UntilMode(ModeChoice, 1));
    run.Press(platform::KeyUp);  // the cursor goes into the first option's bar
    run.Frame(2);
    run.Click(run.session->Backend().CursorX(), run.session->Backend().CursorY());
    ASSERT_TRUE(run.Until([] { return TheBacklogScreen && TheBacklogScreen->State == 2; }));
    run.Move(10, 595);  // on no item
    EXPECT_GT(CountColour(run, TextOfBox(0), 0xFFFFFF), 10) << "narration in white";
    EXPECT_EQ(CountColour(run, NameOfBox(0), 0xFFFF00), 0);
    EXPECT_GT(CountColour(run, TextOfBox(1), 0xFFFF00), 20) << "speech in yellow";
    EXPECT_GT(CountColour(run, NameOfBox(1), 0xFFFF00), 10) << "the speaker's name";
    // The choice: two characters centred on x 378 at y 66 of its box.
    const Rect line{300, 66 + 292, 460, 66 + 292 + 26};
    EXPECT_GT(CountColour(run, line, 0xF000FF), 20);
    EXPECT_EQ(CountColour(run, Rect{128, 292, 300, 440}, 0xF000FF), 0) << "not from the pen at 128";
  }
}

TEST(Backlog, HeroinesHaveTheirIconsAndAClickPlaysTheVoiceThenTheVoiceOfItsText) {
  const std::string mio = "\x83\x7e\x83\x49", taro = "\x83\x5e\x83\x8d";  // ミオ, タロ
  const std::string content =
      "[backlog]\n"
      "heroine 1 ミオ\n"
      "icons 1 MIO0001.ogg mio0004.ogg\n"
      "exclude mio0003.ogg\n";
  struct Entry {
    std::string speaker, voice, text;
    int icon;  // the sheet's cell, -1 none
  };
  // Her voice found in her list, not found, excluded; a speaker who is no heroine, whose
  // text names a voice of its own.
  const std::vector<Entry> entries = {
      {mio, "mio0001.ogg", "a", 0},
      {mio, "mio0002.ogg", "b", 3},
      {mio, "mio0003.ogg", "c", -1},
      {taro, "tar0001.ogg", "#v(0)sub\\mio0009.wav#d", -1},
  };
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    ScriptWriter w(program);
    for (size_t m = 0; m < entries.size(); ++m) {
      w.Text(sjis::Pairs({sjis::Sharp}) + entries[m].speaker);
      w.SetMessageId(uint32_t(m));
      w.PlayVoice(entries[m].voice, false);
      w.Text(entries[m].text);
    }
    w.SetMode(ModeBacklog);
    const ScriptWriter::Label loop = w.Here();
    w.Goto(loop);
    StoryFiles files = Files(std::move(w));
    files.Extra.push_back({ContentValuesOf(program).FileName, std::vector<uint8_t>(content.begin(), content.end())});
    files.Extra.push_back({story_test::VoicePath(program, "tar0001.ogg"), story_test::VoiceFile(4410)});
    files.Extra.push_back({story_test::VoicePath(program, "mio0009.ogg"), story_test::VoiceFile(13230)});
    StoryRun run(program, files);
    OpenBacklog(run);
    run.Move(781, 300);  // on no item
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(r);
      const uint32_t icon = run.Pixel(4 + 50, 28 + 146 * r + 60);
      if (entries[size_t(r)].icon >= 0)
        EXPECT_EQ(icon, story_test::IconColour(entries[size_t(r)].icon));
      else
        for (int cell = 0; cell < 6; ++cell) EXPECT_NE(icon, story_test::IconColour(cell));
      EXPECT_GT(CountColour(run, NameOfBox(r), 0xFFFF00), 10) << "every speaker's name";
    }
    // Hovering the last box, which has a voice, turns it red; leaving the boxes keeps it.
    run.Move(400, 560);
    EXPECT_EQ(run.Pixel(770, 580), 0xFF0000u);
    run.Move(781, 300);
    EXPECT_EQ(run.Pixel(770, 580), 0xFF0000u);
    run.Move(400, 560);
    run.Click(400, 560);
    ASSERT_NE(CurrentVoice, nullptr);
    EXPECT_EQ(CurrentVoice->Source()->GetLength(), 4410u) << "the entry's own voice first";
    EXPECT_EQ(TheBacklogScreen->ChainedVoice, "mio0009.ogg") << "the code's file title";
    run.session->Audio()->Advance(44100);
    run.Frame(2);
    ASSERT_NE(CurrentVoice, nullptr);
    EXPECT_EQ(CurrentVoice->Source()->GetLength(), 13230u) << "then the one its text names";
    EXPECT_EQ(TheBacklogScreen->ChainPending, 0);
    run.Click(400, 560, platform::KeyRButton);
    EXPECT_EQ(CurrentVoice, nullptr);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
  }
}

TEST(Backlog, ASetModeEntryKeepsItsOwnScreenAndGoesBackToTheScript) {
  // Nobody stored a screen or a mode for it: it takes the screen it starts on and the
  // script goes on after it. Leaving sets the font to 26.
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(HistoryThenBacklog(program, 2)));
    OpenBacklog(run);
    EXPECT_EQ(run.story().ScriptVars[0], 0);
    run.Move(300, 300);
    run.Click(300, 300, platform::KeyRButton);
    run.Frame(2);
    EXPECT_EQ(run.Mode(), ModeScript);
    run.Frame(2);
    EXPECT_EQ(run.story().ScriptVars[0], 7) << "the script went on";
    EXPECT_EQ(TheFont->Size(), 26);
    // The message window as it was when the backlog opened.
    EXPECT_EQ(run.Pixel(5, 595), story_test::kWindowColour);
  }
}

}  // namespace
