/*
 * Builds short scripts byte by byte with a ScriptWriter, runs them through a ScriptRun and
 * compares the interpreter's state after a counted number of frames. While the script mode is
 * active a frame runs one command, so the argument of Frame is a count of commands and Offset then
 * names the next one. A test seeds flags, points or the replay mode after the run is constructed
 * and before Start. Where a command hands over to another mode, the script stands still until
 * Resume. Results are read from the story, TheApp and ConfigData, and errors from the recorded
 * message boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ConfigData.h"
#include "tests/scenario/ScriptRun.h"
#include "tests/scenario/SjisText.h"

using namespace script_test;
using sjis::Pairs;

namespace {

constexpr Program kBoth[] = {Program::First, Program::Second};

// The report: the number right-aligned in eight places, the offset as "0x" and six
// lower-case hexadecimal digits.
std::string Box(int scrNo, const std::string& offset) {
  // The padding is eight minus the number of digits, so 16 gets six spaces and 200 gets five. The
  // subtraction is unsigned, so a number must not be longer than eight characters.
  const std::string n = std::to_string(scrNo);
  return "Not Found ScrNo\n[" + std::string(8 - n.size(), ' ') + n + "][" + offset + "]";
}

// The unknown record sits behind a valid command, which shows that the error appears only when the
// interpreter reaches it, not when the script loads.
TEST(Interpreter, NumbersWithoutACommandShowTheBoxOnceAndEndTheStory) {
  for (Program game : kBoth) {
    // Numbers of neither program and the two the second program lacks.
    std::vector<int> missing = {16, 31, 32, 59, 200, 255};
    // 57 and 58 are the replay commands of the first program: the jump in replay mode and the end
    // of a replay.
    if (game == Program::Second) missing.insert(missing.end(), {57, 58});
    for (int scrNo : missing) {
      ScriptWriter w(game);
      // This record takes 8 bytes, which puts the unknown one at the reported offset 0x000008.
      w.SetVar(0, 1);
      // The size byte 24 covers these 4 bytes and the 20 zeros that follow, so the record itself
      // is well formed and only its number can be refused.
      w.Raw({uint8_t(scrNo), 24, 0, 0});
      w.Raw(std::vector<uint8_t>(20, 0));
      ScriptRun run(game, {{"start.s", w}});
      run.Start();
      run.Frame();
      EXPECT_TRUE(run.Boxes().empty());
      // The first of these frames meets the unknown number; the other four would add boxes if the
      // report were repeated.
      run.Frame(5);
      ASSERT_EQ(run.Boxes().size(), 1u) << scrNo;
      EXPECT_EQ(run.Boxes()[0].text, Box(scrNo, "0x000008")) << scrNo;
      EXPECT_EQ(run.Boxes()[0].caption, "Erorr");
      EXPECT_EQ(run.Mode(), ModeTitle) << scrNo;
    }
  }
}

TEST(Interpreter, DamagedRecordsAndJumpsOutsideTheScriptAreReportedLikeUnknownOnes) {
  struct Case {
    const char* what;
    std::function<void(ScriptWriter&)> write;
    int scrNo;
  };
  // Each case breaks one rule: a record is at least its 4 header bytes, it lies wholly inside the
  // script, as does its string, and a jump or option target does too. For example, the second
  // record claims 8 bytes where 5 are left. The last case writes nothing, so the script ends at
  // offset 8 and the report carries number 0.
  const std::vector<Case> cases = {
      {"size below 4", [](ScriptWriter& w) { w.Raw({13, 2, 0, 0, 0, 0, 0, 0}); }, 13},
      {"record past the end", [](ScriptWriter& w) { w.Raw({4, 8, 0, 0, 1}); }, 4},
      {"string past the end", [](ScriptWriter& w) { w.Raw({0, 4, 0, 9, 'a'}); }, 0},
      {"goto past the end", [](ScriptWriter& w) { w.Command(13, 0, 0, {1000u}); }, 13},
      {"compare taken past the end", [](ScriptWriter& w) { w.Command(6, 0, 0, {0u, 0u, 0xFFFFFFF0u}); }, 6},
      {"option whose target lies outside", [](ScriptWriter& w) { w.Command(29, 0, 0, {500u}, "x"); }, 29},
      {"running off the end", [](ScriptWriter&) {}, 0},
  };
  for (const Case& c : cases) {
    ScriptWriter w;
    // Takes 8 bytes, so the damaged record starts at offset 8 in every case.
    w.SetMessageId(3);
    c.write(w);
    ScriptRun run(Program::First, {{"start.s", w}});
    run.Start();
    run.Frame(4);
    ASSERT_EQ(run.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(run.Boxes()[0].text, Box(c.scrNo, "0x000008")) << c.what;
    EXPECT_EQ(run.Mode(), ModeTitle) << c.what;
  }
  // A jump not taken reads no target.
  ScriptWriter w;
  // Variable 0 and the operand are both 0, as in the taken compare above, but this condition
  // fails, so the bad target does no harm and the end command runs.
  w.Command(7, 0, 0, {0u, 0u, 0xFFFFFFF0u});
  w.End();
  ScriptRun run(Program::First, {{"start.s", w}});
  run.Start();
  run.Frame(3);
  // The title follows both a normal end and an error, so only the missing box tells them apart.
  EXPECT_TRUE(run.Boxes().empty());
  EXPECT_EQ(run.Mode(), ModeTitle);
}

// Wrong branches run into an end command, which would change the mode and fail the loop's check at
// once.
TEST(Interpreter, VariablesAndJumpsRunOneCommandPerFrame) {
  ScriptWriter w;
  auto loop = w.NewLabel(), done = w.NewLabel(), wrapped = w.NewLabel();
  w.SetVar(1, 3);                     // 0
  w.Place(loop);
  w.AddVar(1, -1);                    // 8: all bits set subtracts 1
  w.If(ScriptWriter::Greater, 1, 0, loop);   // 16
  w.SetVar(2, INT_MAX);               // 32
  w.AddVar(2, 1);                     // 40: wraps to INT_MIN
  // INT_MIN is below 0 only as a signed number; compared unsigned it would be 0x80000000 and the
  // jump would not be taken.
  w.If(ScriptWriter::Less, 2, 0, wrapped);   // 48: signed
  w.End();
  w.Place(wrapped);
  w.SetVar(300, 7);                   // 68: outside the 128 variables: dropped
  w.If(ScriptWriter::Equal, 300, 0, done);   // 76: reads 0
  w.End();
  w.Place(done);
  auto last = w.NewLabel();
  // Equality at the lowest value: INT_MIN >= INT_MIN must jump.
  w.If(ScriptWriter::GreaterEqual, 2, INT_MIN, last);  // 96
  w.End();
  w.Place(last);
  w.End();                            // 116
  ScriptRun run(Program::First, {{"start.s", w}});
  run.Start();
  // Offsets of the next command after each frame. Variable 1 goes 3, 2, 1, 0, so the pair at 8 and
  // 16 runs three times; the third compare finds 0, which is not greater than 0, and falls through
  // to 32. The list stops before the end command at 116 runs, so the mode is still the script's.
  const std::vector<uint32_t> offsets = {8, 16, 8, 16, 8, 16, 32, 40, 48, 68, 76, 96, 116};
  for (uint32_t expected : offsets) {
    run.Frame();
    ASSERT_EQ(run.Offset(), expected);
    ASSERT_EQ(run.Mode(), ModeScript);
  }
  EXPECT_EQ(run.story().ScriptVars[1], 0);
  EXPECT_EQ(run.story().ScriptVars[2], INT_MIN);
  // Also shows that the write to variable 300 did not land in another variable.
  for (int v = 3; v < kScriptVarCount; ++v) EXPECT_EQ(run.story().ScriptVars[v], 0);
}

TEST(Interpreter, TextCommandKeepsTheMessageAndItsHistoryEntry) {
  const std::string text = "a" + Pairs({sjis::Kan}) + "b" + Pairs({sjis::A});
  ScriptWriter w;
  w.SetMessageId(12);
  w.Text(text);
  // The explicit length 8 keeps the zero byte and the text after it in the record; a plain literal
  // would stop at "cut".
  w.Text(std::string("cut\0here", 8));
  ScriptRun run(Program::First, {{"start.s", w}}, {ModeMessage});
  run.Start();
  run.Frame(2);
  Scenario& s = run.story();
  EXPECT_EQ(run.Mode(), ModeMessage);
  // 8 bytes for the message number, 4 for the text record's header, then the string itself.
  EXPECT_EQ(run.Offset(), 8u + 4u + text.size());
  // The resume point is the text record itself, not the command after it.
  EXPECT_EQ(s.ResumePoint, s.ScriptBase + 8);
  EXPECT_EQ(s.MessageText, text);
  // Only the two-byte characters are collected here; "a" and "b" are left out.
  EXPECT_EQ(std::string(s.MessageDbcs), Pairs({sjis::Kan, sjis::A}));
  EXPECT_EQ(std::string(s.MessageDbcsRaw), Pairs({sjis::Kan, sjis::A}));
  EXPECT_EQ(std::string(TheApp->Backlog[BacklogText][0]), text);
  run.Resume();
  run.Frame();
  EXPECT_EQ(s.MessageText, "cut");  // the message ends at a zero byte of its string
  EXPECT_EQ(std::string(s.MessageDbcs), "");
}

// Two messages more than the history holds are sent, so the shift happens twice and entry 0 ends
// as "m2".
TEST(Interpreter, HistoryShiftsDownAtTwoHundredFifty) {
  ScriptWriter w;
  for (int i = 0; i < 252; ++i) w.Text("m" + std::to_string(i));
  ScriptRun run(Program::First, {{"start.s", w}}, {ModeMessage});
  run.Start();
  Scenario& s = run.story();
  // Only odd messages have a speaker, so a name left over from a neighbouring entry would show up
  // in an even one.
  for (int i = 0; i < 252; ++i) {
    // What the window and the voice command would have left for this message.
    if (i % 2)
      s.SpeakerName = "spk" + std::to_string(i);
    else
      s.SpeakerName.reset();
    std::snprintf(s.PendingVoice, sizeof s.PendingVoice, "v%03d.ogg", i);
    run.Frame();
    ASSERT_EQ(run.Mode(), ModeMessage);
    EXPECT_EQ(s.PendingVoice[0], 0);  // moved into the entry
    ++TheApp->BacklogCount;           // the window counts the message when it opens
    run.Resume();
  }
  App& app = *TheApp;
  // The loop raised the count 252 times; a text command that finds the list full takes one off,
  // which keeps it at 250.
  EXPECT_EQ(app.BacklogCount, 250);
  // Entries 0 and 1 are lost; 249 is the newest, with its speaker and voice.
  EXPECT_STREQ(app.Backlog[BacklogText][0], "m2");
  EXPECT_STREQ(app.Backlog[BacklogText][248], "m250");
  EXPECT_STREQ(app.Backlog[BacklogText][249], "m251");
  EXPECT_STREQ(app.Backlog[BacklogSpeaker][249], "spk251");
  // Message 250 has no speaker, though the last slot held "spk249" before it was written.
  EXPECT_STREQ(app.Backlog[BacklogSpeaker][248], "");
  EXPECT_STREQ(app.Backlog[BacklogVoice][249], "v251.ogg");
  // Text and voice of message 2 both stand in entry 0, so the columns shift together.
  EXPECT_STREQ(app.Backlog[BacklogVoice][0], "v002.ogg");
  EXPECT_STREQ(app.Backlog[BacklogText][250], "");
}

TEST(Interpreter, FlagTestsTakeOnlyTheValueOne) {
  ScriptWriter w;
  auto yes = w.NewLabel();
  w.IfRouteFlag(3, yes);  // flag 3 holds 2: no jump
  w.SetRouteFlag(3);
  w.SetRouteFlag(-1);     // outside the flags: dropped
  w.SetRouteFlag(8);
  w.IfRouteFlag(3, yes);
  w.End();
  w.Place(yes);
  // The jump targets itself: if taken, the offset would stay at 32, and if not, it moves on to 40.
  w.IfRoutesDone(w.Here());
  ScriptRun run(Program::First, {{"start.s", w}});
  ConfigData->RouteFlags[3] = 2;
  ConfigData->RouteFlags[0] = 1;
  ConfigData->RouteFlags[2] = 3;
  run.Start();
  run.Frame();
  EXPECT_EQ(run.Offset(), 8u);
  // Three flag writes of 4 bytes lead from 8 to 20, then the second test finds flag 3 at 1 and
  // jumps over the end command at 28.
  run.Frame(4);
  EXPECT_EQ(ConfigData->RouteFlags[3], 1);
  EXPECT_EQ(run.Offset(), 32u);  // jumped past the end command
  const uint8_t flags[8] = {1, 0, 3, 1, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(ConfigData->RouteFlags, flags, 8), 0);
  run.Frame();
  EXPECT_EQ(run.Offset(), 40u);  // routes 0 and 2: flag 2 holds 3, so not done
}

TEST(Interpreter, RouteTestsAndStoryState) {
  ScriptWriter w;
  auto a = w.NewLabel(), b = w.NewLabel(), c = w.NewLabel();
  w.IfRoutePoints(4, 3, a);       // points[4] = 3 ≥ 3
  w.End();
  w.Place(a);
  w.IfRoutePoints(200, 1, b);     // outside the counters reads 0
  const uint32_t combined = w.Offset();
  w.IfRoutesDoneAndPoints(c);     // routes 0 and 2 done, points[5] set, no mark: jump
  w.End();
  w.Place(c);
  w.SetMark(7);
  const uint32_t marked = w.Offset();
  // Label b lies at the day caption, so a wrongly taken jump would skip the scene and day commands
  // checked below.
  w.IfRoutesDoneAndPoints(b);     // now with a mark: no jump
  // Scenes lie 20 to a group: 5 x 20 + 19 = 119, the last entry of the table.
  w.UnlockScene(5, 19);
  w.UnlockScene(6, 0);            // scene 120: outside the table
  w.SetDay(5);
  w.SetScriptFlag(9);
  w.SetDay(-1);                   // a day byte of 255 reads as -1
  // Sets the day again so that the following 0 has something to clear.
  w.SetDay(5);
  w.SetDay(0);
  w.Place(b);
  w.ShowDay(10);
  ScriptRun run(Program::First, {{"start.s", w}}, {ModeDayCaption});
  // What won routes and taken choices leave.
  ConfigData->RouteFlags[0] = ConfigData->RouteFlags[2] = 1;
  run.story().RoutePoints[4] = 3;
  run.story().RoutePoints[5] = 1;
  run.Start();
  run.Frame(2);
  EXPECT_EQ(run.Offset(), combined);
  run.Frame(2);
  EXPECT_EQ(run.story().RouteMark, 7);
  EXPECT_EQ(run.Offset(), marked);
  run.Frame(4);
  EXPECT_EQ(ConfigData->SceneUnlockFlags[119], 1);
  // Exactly one flag is set, so the refused scene 120 did not fall back on another entry.
  EXPECT_EQ(std::count(ConfigData->SceneUnlockFlags, ConfigData->SceneUnlockFlags + 120, 1), 1);
  EXPECT_EQ(run.story().DayNumber, 5);
  EXPECT_EQ(run.story().DayShown, 1);
  run.Frame(2);
  EXPECT_EQ(run.story().ScriptFlag, 9);
  EXPECT_EQ(run.story().DayNumber, 0);
  EXPECT_EQ(run.story().DayShown, 0);
  run.Frame(2);
  EXPECT_EQ(run.story().DayNumber, 0);
  EXPECT_EQ(run.story().DayShown, 0);
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeDayCaption);
  EXPECT_EQ(run.story().StageKind, 2);
  EXPECT_TRUE(run.Boxes().empty());
}

TEST(Interpreter, ChoicesKeepThreeOptionsAndHandOverToTheChoice) {
  {
    ScriptWriter w;
    w.Select(1);  // no option yet: refused
    ScriptRun run(Program::First, {{"start.s", w}}, {ModeChoice});
    run.Start();
    run.Frame();
    ASSERT_EQ(run.Boxes().size(), 1u);
    EXPECT_EQ(run.Boxes()[0].text, Box(27, "00000000"));  // "%#08x" prints 0 without its "0x"
  }
  ScriptWriter w;
  auto target = w.NewLabel();
  w.BeginChoices();  // 0..4
  // Each option takes 8 bytes plus its text: 4 + 11 + 11 + 13 + 12 = 51, where the select begins.
  for (const char* o : {"one", "two", "three", "four"}) w.AddChoice(o, target);
  w.Select(4);       // 51..55
  w.Place(target);
  w.End();
  ScriptRun run(Program::First, {{"start.s", w}}, {ModeChoice});
  run.Start();
  run.Frame(6);
  Scenario& s = run.story();
  EXPECT_EQ(run.Mode(), ModeChoice);
  EXPECT_EQ(run.Offset(), 55u);
  EXPECT_EQ(s.ChoiceCount, 3);  // the fourth option is dropped
  EXPECT_EQ(s.ChoiceTexts[2], "three");
  EXPECT_EQ(s.ChoiceLengths[2], 5);
  EXPECT_EQ(s.ChoiceTargets[0], 55u);
  EXPECT_EQ(s.ChoiceId, 4);
  // The list began at offset 0, so the resume point is the command that opens it, not the select.
  EXPECT_EQ(s.ResumePoint, s.ScriptBase);
  EXPECT_TRUE(run.Boxes().empty());
}

// A refused hand-over is treated like an unknown command, with a box and the title in the same
// frame. The message and choice cases list their mode as available, so the refusal comes from the
// missing message or option.
TEST(Interpreter, HandOversOnlyToModesThatCanRun) {
  struct Case {
    const char* what;
    uint8_t mode;
    std::vector<uint8_t> fakes;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"past the mode table", 35, {}, false},
      {"a mode with no screen yet", ModeNone, {}, false},
      {"a mode with its screen", ModeNone, {ModeNone}, true},
      {"the message window with no message", ModeMessage, {ModeMessage}, false},
      {"the choice with no option", ModeChoice, {ModeChoice}, false},
      {"the log review with one entry", ModeLogReview, {ModeLogReview}, false},
      {"the script itself", ModeScript, {}, true},
  };
  for (const Case& c : cases) {
    ScriptWriter w;
    w.SetMode(c.mode);
    ScriptRun run(Program::First, {{"start.s", w}}, c.fakes);
    run.Start();
    run.Frame();
    EXPECT_EQ(run.Boxes().empty(), c.accepted) << c.what;
    EXPECT_EQ(run.Mode(), c.accepted ? c.mode : uint8_t{ModeTitle}) << c.what;
  }
  // The wait and the click wait hand over to the program's own modes.
  for (uint8_t mode : {ModeWait, ModeWaitClick}) {
    ScriptWriter w;
    if (mode == ModeWait)
      w.Wait(750);
    else
      w.WaitClick();
    // No modes are passed in here, so the wait modes that receive the story are the program's own.
    ScriptRun run(Program::Second, {{"start.s", w}});
    run.Start();
    run.Frame();
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_EQ(run.Mode(), mode);
    EXPECT_EQ(run.Offset(), mode == ModeWait ? 8u : 4u);
    if (mode == ModeWait) {
      EXPECT_EQ(run.story().StageTime, 750u);
    }
  }
}

TEST(Interpreter, ChainContinuesAtTheStartOfTheNextScript) {
  ScriptWriter first, second;
  first.SetVar(5, 42);
  first.Chain("next.s");
  // 43 can only come out if variables survive the change of script, as this one only adds 1 to the
  // 42 set before.
  second.AddVar(5, 1);
  second.Chain("missing.s");
  ScriptRun run(Program::Second, {{"start.s", first}, {"next.s", second}});
  run.Start();
  run.Frame(2);
  EXPECT_STREQ(TheApp->ScriptName, "next.s");
  EXPECT_EQ(run.Offset(), 0u);
  run.Frame();
  EXPECT_EQ(run.story().ScriptVars[5], 43);
  // Chaining to a script that cannot be loaded raises nothing yet; the error comes when the next
  // command is fetched.
  run.Frame();
  EXPECT_TRUE(run.Boxes().empty());
  // A script that does not load holds no command: reported once, then the title.
  run.Frame(3);
  ASSERT_EQ(run.Boxes().size(), 1u);
  EXPECT_EQ(run.Boxes()[0].text, Box(0, "00000000"));
  EXPECT_EQ(run.Mode(), ModeTitle);
}

// The same script runs twice, with replay mode on and off, and each command that depends on it
// must take the other path.
TEST(Interpreter, ReplayModeChangesHowTheStoryEnds) {
  ScriptWriter w;
  auto replay = w.NewLabel();
  w.Chain("other.s");    // 0..11: skipped in replay mode
  w.SetMode(ModeMovie);  // 11..15: no effect in replay mode
  w.IfReplay(replay);    // 15..23
  w.End();               // 23..27
  w.Place(replay);
  w.EndReplay();         // 27..31
  w.End();
  ScriptWriter ends;
  ends.End();
  // The title's extras item turns replay mode on.
  ScriptRun run(Program::First, {{"start.s", w}, {"end.s", ends}}, {ModeSceneReplay});
  // Set before the start, because the very first command already depends on it.
  run.story().ReplayMode = 1;
  run.Start();
  run.Frame();
  EXPECT_EQ(run.Offset(), 11u);
  EXPECT_STREQ(TheApp->ScriptName, "start.s");
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeScript);
  run.Frame();
  EXPECT_EQ(run.Offset(), 27u);
  run.Frame();
  EXPECT_EQ(run.Offset(), 31u);
  EXPECT_EQ(run.Mode(), ModeSceneReplay);
  EXPECT_EQ(TheApp->DirtyRect.right, 800);
  // Replay mode is still on from above, so this end command leads to the museum instead of the
  // title.
  run.Start("end.s");
  run.Frame();
  EXPECT_EQ(run.Mode(), ModeMuseum);  // the end in replay mode
  EXPECT_EQ(run.story().ReplayMode, 1);
  EXPECT_TRUE(run.Boxes().empty());

  // Not in replay: 57 does not jump, the chain loads its script, 58 does nothing.
  ScriptWriter other;
  auto never = other.NewLabel();
  other.IfReplay(never);
  other.EndReplay();
  other.End();
  other.Place(never);
  other.End();
  ScriptRun plain(Program::First, {{"start.s", w}, {"other.s", other}}, {ModeSceneReplay, ModeMovie});
  plain.Start();
  plain.Frame();
  EXPECT_STREQ(TheApp->ScriptName, "other.s");
  // The jump falls through (8 bytes) and the end of replay passes without effect (4 bytes), giving
  // offset 12.
  plain.Frame(2);
  EXPECT_EQ(plain.Offset(), 12u);
  EXPECT_EQ(plain.Mode(), ModeScript);
  plain.Frame();
  EXPECT_EQ(plain.Mode(), ModeTitle);
  EXPECT_TRUE(plain.Boxes().empty());
}

}  // namespace
