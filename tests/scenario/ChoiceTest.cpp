// The choices: the options over the stage, picked by pointer, keys and wheel, hidden and
// shown, and the pick committed into the history, the script, the flags and the points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ConfigData.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "scenario/choice/ChoiceLayout.h"
#include "scenario/content/ContentShape.h"
#include "scenario/history/BacklogEntries.h"
#include "tests/scenario/SjisText.h"
#include "tests/scenario/StoryRun.h"
#include "tests/support/FixtureFiles.h"

namespace {

using story_test::BarColour;
using story_test::StoryFiles;
using story_test::StoryRun;

const Program kPrograms[] = {Program::First, Program::Second};
const char* Name(Program p) { return p == Program::First ? "first program" : "second program"; }

// "一つ目", "二つ目", "三つ目"
const std::string kOptions[] = {"\x88\xea\x82\xc2\x96\xda", "\x93\xf1\x82\xc2\x96\xda", "\x8e\x4f\x82\xc2\x96\xda"};

// A list of the options; option k sets variable 0 to k and adds k to variable 1; the
// branches meet and the script then waits in a loop.
ScriptWriter ChoiceScript(Program program, std::vector<uint8_t> ids, std::vector<std::string> options = {
                                                                          kOptions[0], kOptions[1], kOptions[2]}) {
  ScriptWriter w(program);
  for (uint8_t id : ids) {
    std::vector<ScriptWriter::Label> branches;
    const ScriptWriter::Label join = w.NewLabel();
    w.BeginChoices();
    for (const std::string& text : options) {
      branches.push_back(w.NewLabel());
      w.AddChoice(text, branches.back());
    }
    w.Select(id);
    for (size_t k = 0; k < branches.size(); ++k) {
      w.Place(branches[k]);
      w.SetVar(0, int32_t(k + 1));
      w.AddVar(1, int32_t(k + 1));
      w.Goto(join);
    }
    w.Place(join);
  }
  const ScriptWriter::Label loop = w.Here();
  w.Goto(loop);
  return w;
}

StoryFiles Files(Program program, ScriptWriter script, std::string content = {}) {
  StoryFiles files;
  files.Scripts.push_back({"start.s", std::move(script)});
  if (!content.empty())
    files.Extra.push_back({ContentValuesOf(program).FileName, std::vector<uint8_t>(content.begin(), content.end())});
  return files;
}

const ChoiceLayout& LayoutOf(Program p) { return ChoiceLayoutOf(p); }
// A pixel inside bar k, clear of its text.
uint32_t BarPixel(StoryRun& run, int k) {
  const ChoiceLayout& l = LayoutOf(run.program());
  return run.Pixel(l.BarX + 3, l.BarY(k) + 2);
}
// The centre of option k's bar.
int BarMidY(Program p, int k) { return LayoutOf(p).BarY(k) + 20; }

void StartChoice(StoryRun& run) {
  run.Start();
  ASSERT_TRUE(run.UntilMode(ModeChoice, 1));
}

TEST(Choices, TheOptionsAreDrawnWithTheirTextAndThePointerHighlightsThroughTheHitAreas) {
  struct Point {
    int x, y;
    uint8_t option;
  };
  // The first program takes a click 15 above the first bar, 5 above the second and 4 left
  // of any; the second only the bars themselves.
  const std::vector<Point> first = {{400, 145, 1}, {400, 139, 0}, {400, 199, 1}, {400, 200, 0}, {400, 245, 2},
                                    {400, 239, 0}, {129, 350, 3}, {126, 350, 0}, {671, 379, 3}, {672, 379, 0}};
  const std::vector<Point> second = {{400, 145, 1}, {400, 139, 0}, {400, 179, 1}, {400, 185, 0}, {400, 245, 2},
                                     {129, 350, 3}, {126, 350, 0}, {671, 379, 3}, {400, 380, 0}};
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(program, ChoiceScript(program, {0})));
    StartChoice(run);
    const ChoiceLayout& l = LayoutOf(program);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(BarPixel(run, k), BarColour(kChoiceNormal)) << "bar " << k;
      // Its text in black from x 389 - 11 x 3 = 356, 4 or 9 below the bar's top.
      int ink = 0;
      for (int x = 350; x < 440; ++x)
        for (int y = l.BarY(k); y < l.BarY(k) + 40; ++y) ink += run.Pixel(x, y) == 0;
      EXPECT_GT(ink, 20) << "text of bar " << k;
      EXPECT_EQ(run.Pixel(340, l.BarY(k) + 20), BarColour(kChoiceNormal)) << "nothing left of the centred text";
    }
    for (const Point& p : program == Program::First ? first : second) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      run.Move(p.x, p.y);
      EXPECT_EQ(run.story().HotChoice, p.option);
      for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(BarPixel(run, k), BarColour(k == p.option ? kChoiceHover : kChoiceNormal)) << "bar " << k;
    }
    EXPECT_EQ(run.Mode(), ModeChoice) << "pointing takes nothing";
  }
}

TEST(Choices, KeysAndTheWheelStepRoundTheListAndPutTheCursorInTheChosenBar) {
  enum Input { Up, Down, WheelForward, WheelBackward };
  struct Step {
    Input input;
    uint8_t option;
  };
  // From no highlight Up (or the wheel away) takes the first option, Down (or the wheel
  // towards) the last; both wrap at the ends.
  const std::vector<std::vector<Step>> runs = {
      {{Up, 1}, {Up, 3}, {Up, 2}, {Down, 3}, {Down, 1}},
      {{Down, 3}, {Down, 1}, {WheelForward, 3}, {WheelBackward, 1}, {WheelBackward, 2}},
      {{WheelForward, 1}},
      {{WheelBackward, 3}},
  };
  for (Program program : kPrograms) {
    for (const auto& steps : runs) {
      SCOPED_TRACE(Name(program));
      StoryRun run(program, Files(program, ChoiceScript(program, {0})));
      StartChoice(run);
      run.Move(20, 20);  // off every option
      for (const Step& step : steps) {
        SCOPED_TRACE("step to " + std::to_string(step.option));
        const uint32_t before = run.session->Now();
        switch (step.input) {
          case Up: run.Press(platform::KeyUp); break;
          case Down: run.Press(platform::KeyDown); break;
          case WheelForward: run.Wheel(1); break;
          case WheelBackward: run.Wheel(-1); break;
        }
        const uint32_t took = run.session->Now() - before;
        const bool wheel = step.input == WheelForward || step.input == WheelBackward;
        EXPECT_EQ(took >= 300, wheel) << "a wheel step stalls the program 300 ms, a key does not";
        EXPECT_EQ(run.story().HotChoice, step.option);
        const Rect& area = LayoutOf(program).HitAreas[step.option - 1];
        EXPECT_EQ(run.session->Backend().CursorX(), area.left + 500);
        EXPECT_EQ(run.session->Backend().CursorY(), area.top + 30);
        run.Frame(3);  // the pointer, now in the bar, keeps the highlight
        EXPECT_EQ(run.story().HotChoice, step.option);
        EXPECT_EQ(BarPixel(run, step.option), BarColour(kChoiceHover));
      }
      EXPECT_EQ(run.Mode(), ModeChoice);
    }
  }
}

TEST(Choices, AHiddenListComesBackAtTheFirstInputWithoutTakingAnOption) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(program, ChoiceScript(program, {0})));
    StartChoice(run);
    const int x = 400, y = BarMidY(program, 2);
    struct Hide {
      uint32_t key;  // a right click, Escape or Space hides
      bool mouse;
    };
    for (Hide hide : {Hide{platform::KeyRButton, true}, Hide{platform::KeyEscape, false}, Hide{platform::KeySpace, false}}) {
      SCOPED_TRACE(hide.key);
      if (hide.mouse)
        run.Click(x, y, hide.key);
      else
        run.Press(hide.key);
      EXPECT_EQ(run.story().WindowHidden, 1);
      EXPECT_EQ(BarPixel(run, 2), 0u) << "the stage alone";
      run.Frame(2);
      // The first click on an option only shows the list again.
      run.Click(x, y);
      EXPECT_EQ(run.story().WindowHidden, 0);
      EXPECT_EQ(BarPixel(run, 1), BarColour(kChoiceNormal));
      run.Frame(3);
      EXPECT_EQ(run.Mode(), ModeChoice);
      EXPECT_EQ(run.story().SubState, 1);
    }
    run.Click(x, y);
    run.Frame(4);
    EXPECT_EQ(run.story().ScriptVars[0], 2) << "a click on the shown list takes the option";
  }
}

TEST(Choices, AClickOnAWindowButtonIsNeverTakenAsAChoice) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    StoryRun run(program, Files(program, ChoiceScript(program, {0})));
    StartChoice(run);
    run.Press(platform::KeyDown);  // the last option is highlighted by key
    ASSERT_EQ(run.story().HotChoice, 3);
    // The disabled button 6 uses up the click; button 1 opens the configuration over the
    // choice. Neither takes the highlighted option.
    run.Move(786, 530);
    run.Click(786, 530);
    run.Frame(3);
    EXPECT_EQ(TheMouse->Left, 0) << "the click is used up";
    EXPECT_EQ(run.Mode(), ModeChoice);
    EXPECT_EQ(run.story().SubState, 1);
    run.Move(600, 580);
    run.Click(600, 580);
    EXPECT_EQ(run.Mode(), ModeConfig);
    EXPECT_EQ(TheApp->PreviousMode, ModeChoice);
    EXPECT_EQ(run.story().SubState, 1);
    EXPECT_EQ(run.story().ScriptVars[0], 0);
  }
}

TEST(Choices, TheCommitRecordsTheLineJumpsAndAddsTheTablesPoints) {
  // List 2: option 3 adds to counters 0, 1 and 11; list 0's first option 255 to counter 0
  // and list 1's first option 1 more, which wraps it to 0.
  const std::string content =
      "[choices]\n"
      "2 3  1 2 0 0 0 0 0 0 0 0 0 9\n"
      "0 1  255 0 0 0 0 0 0 0 0 0 0 0\n"
      "1 1  1 0 0 0 0 0 0 0 0 0 0 0\n";
  for (Program program : kPrograms) {
    SCOPED_TRACE(Name(program));
    {
      StoryRun run(program, Files(program, ChoiceScript(program, {2}), content));
      StartChoice(run);
      run.Move(400, BarMidY(program, 3));
      run.Click(400, BarMidY(program, 3));
      EXPECT_EQ(run.story().SubState, 2);
      run.Frame(8);
      Scenario& s = run.story();
      EXPECT_EQ(s.ScriptVars[0], 3) << "the third branch ran";
      EXPECT_EQ(s.RoutePoints[0], 1);
      EXPECT_EQ(s.RoutePoints[1], 2);
      EXPECT_EQ(s.RoutePoints[11], 9);
      EXPECT_EQ(s.RoutePoints[2], 0);
      for (int i = 0; i < 300; ++i) EXPECT_EQ(ConfigData->ChoiceTakenFlags[i], i == 3 * 2 + 3 - 1 ? 1 : 0) << i;
      ASSERT_EQ(TheApp->BacklogCount, 1);
      EXPECT_EQ(BacklogField(*TheApp, BacklogText, 0), "\x81\xA6\x81\x40" + kOptions[2] + "\x81\x40\x81\xA6");
      EXPECT_EQ(BacklogField(*TheApp, BacklogSpeaker, 0), "");
      EXPECT_EQ(BacklogField(*TheApp, BacklogVoice, 0), "");
      EXPECT_EQ(BarPixel(run, 3), 0u) << "the stage shows where the options were";
    }
    {
      StoryRun run(program, Files(program, ChoiceScript(program, {0, 1}), content));
      for (int list = 0; list < 2; ++list) {
        if (list == 0)
          StartChoice(run);
        else
          ASSERT_TRUE(run.UntilMode(ModeChoice, 1));
        run.Move(400, BarMidY(program, 1));
        run.Click(400, BarMidY(program, 1));
        run.Frame();
        EXPECT_EQ(run.story().RoutePoints[0], list == 0 ? 255 : 0) << "the counter wraps from 255 to 0";
      }
      // Showing the second list saved the configuration with the first list's flag.
      const std::vector<uint8_t> saved =
          testing_support::ReadFile(run.session->SavePath(program == Program::First ? "Config.dat" : "Config2.dat"));
      ASSERT_GT(saved.size(), 26u);
      EXPECT_EQ(saved[26 + 0], 1);
      EXPECT_EQ(saved[26 + 3], 0) << "the second list's flag is not saved before the next show";
      EXPECT_EQ(ConfigData->ChoiceTakenFlags[3], 1);
    }
  }
}

TEST(Choices, ListsPastThePointTableStillBranchButRecordNoFlagOrPoints) {
  // Ids 24 and above have no row; from 100 on their flag would lie in the scene flags.
  const std::string content = "[choices]\n0 1  5 5 5 5 5 5 5 5 5 5 5 5\n";
  for (uint8_t id : {uint8_t{24}, uint8_t{108}, uint8_t{255}}) {
    SCOPED_TRACE(int(id));
    StoryRun run(Program::First, Files(Program::First, ChoiceScript(Program::First, {id}), content));
    StartChoice(run);
    run.Move(400, BarMidY(Program::First, 2));
    run.Click(400, BarMidY(Program::First, 2));
    run.Frame(6);
    EXPECT_EQ(run.story().ScriptVars[0], 2);
    for (uint8_t p : run.story().RoutePoints) EXPECT_EQ(p, 0);
    const std::span<const uint8_t> image = ConfigData->FileImage();
    for (size_t i = 26; i < image.size(); ++i) ASSERT_EQ(image[i], 0) << "flag byte " << i;
    EXPECT_EQ(TheApp->BacklogCount, 1) << "the line is still recorded";
  }
}

TEST(Choices, The251stHistoryLineDropsTheOldestAndALongLineIsCutBetweenCharacters) {
  // 250 messages passed with Ctrl held, every message counting as read, then a list whose
  // first option is 127 two-byte characters: its line would be 262 bytes.
  const std::string longOption = sjis::Repeat(sjis::Kan, 127);
  ScriptWriter w(Program::First);
  for (int m = 0; m < 250; ++m) {
    w.SetMessageId(uint32_t(m));
    w.Text("m" + std::to_string(m));
  }
  const ScriptWriter::Label a = w.NewLabel(), loop = w.NewLabel();
  w.BeginChoices();
  w.AddChoice(longOption, a);
  w.AddChoice(kOptions[1], a);
  w.Select(0);
  w.Place(a);
  w.Place(loop);
  w.Goto(loop);
  StoryFiles files = Files(Program::First, std::move(w));
  files.Config = story_test::ConfigStart(4, 1);
  StoryRun run(Program::First, files);
  run.session->PressKey(platform::KeyControl);
  run.Start();
  ASSERT_TRUE(run.Until([] { return TheApp->AppMode == ModeChoice && TheScenario->SubState == 1; }, 5000));
  run.session->ReleaseKey(platform::KeyControl);
  ASSERT_EQ(TheApp->BacklogCount, 250);
  EXPECT_EQ(BacklogField(*TheApp, BacklogText, 0), "m0");
  run.Move(400, BarMidY(Program::First, 1));
  run.Click(400, BarMidY(Program::First, 1));
  run.Frame(2);
  EXPECT_EQ(TheApp->BacklogCount, 250);
  EXPECT_EQ(BacklogField(*TheApp, BacklogText, 0), "m1") << "the oldest entry is gone";
  EXPECT_EQ(BacklogField(*TheApp, BacklogText, 248), "m249");
  const std::string_view line = BacklogField(*TheApp, BacklogText, 249);
  ASSERT_EQ(line.size(), 254u) << "cut before the character that would not fit";
  EXPECT_EQ(line.substr(0, 4), "\x81\xA6\x81\x40");
  EXPECT_EQ(line.substr(4), longOption.substr(0, 250));
}

TEST(Choices, AListWithoutOptionsGoesOnWithTheStory) {
  // The interpreter refuses such a select; reached anyway, the mode hands back at once.
  StoryRun run(Program::First, Files(Program::First, ChoiceScript(Program::First, {0})));
  run.session->EnterMode(ModeChoice);
  EXPECT_EQ(run.Mode(), ModeScript);
  EXPECT_EQ(run.story().SubState, 0);
}

}  // namespace
