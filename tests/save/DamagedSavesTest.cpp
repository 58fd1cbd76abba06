// Slot files no game of the program could have written: each shows its line, and
// choosing it says that the save is damaged, keeps the list and changes nothing of the
// game; the same when the file goes bad between the click and Yes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "scenario/save/SaveRecord.h"
#include "screens/LoadScreen.h"
#include "tests/save/SaveWorld.h"
#include "tests/support/FixtureFiles.h"

namespace save_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The record's fields over the file's bytes.
Bytes WithRecord(Bytes file, const std::function<void(SaveRecord&)>& change) {
  // The file must hold at least kSaveRecordSize bytes. It was taken by value, so the caller's good
  // copy stays as it was, and bytes outside the record are kept.
  auto r = NewSaveRecord();
  std::memcpy(r.get(), file.data(), kSaveRecordSize);
  change(*r);
  std::memcpy(file.data(), r.get(), kSaveRecordSize);
  return file;
}

// Fills the whole array, whose size N the compiler takes from the field, so that no terminating
// zero is left.
template <size_t N>
void Unended(char (&field)[N]) {
  std::memset(field, 'a', N);
}

// Clears the field first, so a name shorter than the field keeps its terminating zero and nothing
// of the old name remains behind it. An empty name leaves the field all zero.
void ScriptNamed(SaveRecord& r, const std::string& name) {
  std::memset(r.ScriptName, 0, sizeof r.ScriptName);
  std::memcpy(r.ScriptName, name.data(), name.size());
}

// One way to make a slot file from a good one. `loads` says whether the game must accept the
// result, so the sound variants guard against checks that are too strict.
struct Case {
  std::string name;
  std::function<Bytes(const Bytes&)> make;
  bool loads;
};

std::vector<Case> Cases(Program program) {
  uint32_t choices = 0;  // where the choice list starts
  ScriptWriter story = SavingStory(program, &choices);
  // Offsets run from 0 to scriptSize - 1, so scriptSize itself is the first one past the end and
  // the tightest test of that limit.
  const uint32_t scriptSize = uint32_t(story.Plain().size());
  // Turns a change of the record into a change of the file. The change is captured by value
  // because the returned function outlives this call.
  auto field = [](std::function<void(SaveRecord&)> change) {
    return [change](const Bytes& f) { return WithRecord(f, change); };
  };
  // Limits are tested from both sides: a history count of 256 loads, while 257 and -1 do not. The
  // resume offset is judged together with the mode: the start of the choice list is refused with
  // the mode as saved but loads with ModeChoice, and ModeChoice also loads at the saved message.
  std::vector<Case> cases = {
      {"as saved", [](const Bytes& f) { return f; }, true},
      {"one byte short", [](Bytes f) { f.pop_back(); return f; }, false},
      {"one byte long", [](Bytes f) { f.push_back(0); return f; }, false},
      {"empty", [](const Bytes&) { return Bytes{}; }, false},
      {"random bytes", [](Bytes f) {
         // A fixed start value gives the same bytes in every run, so a failure can be repeated.
         // The 32-bit overflow is part of the generator, and the top byte of each step is used.
         uint32_t x = 12345;
         for (uint8_t& b : f) b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
         return f;
       }, false},
      {"mode 0", field([](SaveRecord& r) { r.PreviousMode = 0; }), false},
      {"mode 4", field([](SaveRecord& r) { r.PreviousMode = 4; }), false},
      {"history count -1", field([](SaveRecord& r) { r.BacklogCount = -1; }), false},
      {"history count 257", field([](SaveRecord& r) { r.BacklogCount = 257; }), false},
      {"history count 256", field([](SaveRecord& r) { r.BacklogCount = 256; }), true},
      {"frame name without its end", field([](SaveRecord& r) { Unended(r.FrameNames[3]); }), false},
      {"loop without its end", field([](SaveRecord& r) { Unended(r.LoopSeName); }), false},
      {"music without its end", field([](SaveRecord& r) { Unended(r.BgmName); }), false},
      {"script without its end", field([](SaveRecord& r) { Unended(r.ScriptName); }), false},
      {"speaker without its end", field([](SaveRecord& r) { Unended(r.SpeakerName); }), false},
      {"message without its end", field([](SaveRecord& r) { Unended(r.MessageDbcs); }), false},
      {"raw message without its end", field([](SaveRecord& r) { Unended(r.MessageDbcsRaw); }), false},
      {"history entry without its end", field([](SaveRecord& r) { std::memset(r.Backlog[2][200], 'a', 256); }), false},
      {"script up a folder", field([](SaveRecord& r) { ScriptNamed(r, "..\\start.s"); }), false},
      {"script on a drive", field([](SaveRecord& r) { ScriptNamed(r, "Z:\\start.s"); }), false},
      {"script in a folder", field([](SaveRecord& r) { ScriptNamed(r, "script\\start.s"); }), false},
      {"script from the root", field([](SaveRecord& r) { ScriptNamed(r, "/start.s"); }), false},
      {"no script", field([](SaveRecord& r) { ScriptNamed(r, ""); }), false},
      {"a script that is not there", field([](SaveRecord& r) { ScriptNamed(r, "nothere.s"); }), false},
      {"resume past the script", field([=](SaveRecord& r) { r.ResumeOffset = scriptSize; }), false},
      {"resume far past it", field([](SaveRecord& r) { r.ResumeOffset = 0xFFFFFFFFu; }), false},
      {"resume on a music command", field([](SaveRecord& r) { r.ResumeOffset = 0; }), false},
      {"from the message at a choice list", field([=](SaveRecord& r) { r.ResumeOffset = choices; }), false},
      {"from a choice at its list", field([=](SaveRecord& r) {
         r.ResumeOffset = choices;
         r.PreviousMode = ModeChoice;
       }), true},
      {"from a choice at a message", field([](SaveRecord& r) { r.PreviousMode = ModeChoice; }), true},
  };
  return cases;
}

// The load screen entered afresh, so it reads the page again; the fade cut short.
void EnterLoad(SaveWorld& w) {
  w.Session().EnterMode(ModeLoad);
  // Ctrl is what cuts the fade short. It is released again once the screen takes input, so the
  // clicks that follow are made without it.
  w.Session().PressKey(platform::KeyControl);
  ASSERT_TRUE(w.UntilScreenState(ModeLoad, SlotPageScreen::kInput, 5));
  w.Session().ReleaseKey(platform::KeyControl);
  w.Session().Tick(1);
}

TEST(DamagedSaves, AreRefusedWithABoxAndTheListStays) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    const Bytes saved = SavedGameFile(program);
    WorldOptions o;
    o.Game = program;
    o.Scripts = {{"start.s", SavingStory(program)}};
    SaveWorld w(o);
    // BoxesSaying counts over the whole life of this world, so the expected number is a running
    // total. A sound file must leave it unchanged, and a damaged one must add exactly one.
    int damaged = 0;
    for (const Case& c : Cases(program)) {
      SCOPED_TRACE(c.name);
      testing_support::WriteFile(w.SlotFile(0), c.make(saved));
      EnterLoad(w);
      // Rows are counted from 1 and slots from 0, so row 1 is the file written to slot 0.
      w.ClickRow(1);
      w.Session().Tick(1);
      if (!c.loads) ++damaged;
      EXPECT_EQ(w.BoxesSaying(kDamagedText), damaged);
      // A sound file leads to the question whether to load it; a damaged one goes back to waiting
      // for input on the list.
      EXPECT_EQ(TheApp->Modes.ScreenState(ModeLoad), c.loads ? int(LoadScreen::kConfirm) : int(SlotPageScreen::kInput));
      EXPECT_EQ(TheApp->ScriptName[0], 0) << "nothing of the game changed";
      EXPECT_EQ(TheScenario->ScriptBase, nullptr);
      // Answering No closes the question without loading, so the game is still untouched when the
      // next case checks it.
      if (c.loads) w.ClickNo();
    }
    // Sound at the click, gone bad before Yes: the file is read again and refused.
    testing_support::WriteFile(w.SlotFile(0), saved);
    EnterLoad(w);
    w.ClickRow(1);
    ASSERT_EQ(TheApp->Modes.ScreenState(ModeLoad), LoadScreen::kConfirm);
    // The history alone takes far more than 1000 bytes, so this file cannot hold a record.
    Bytes shortened = saved;
    shortened.resize(1000);
    testing_support::WriteFile(w.SlotFile(0), shortened);
    w.ClickYes();
    EXPECT_EQ(w.BoxesSaying(kDamagedText), damaged + 1);
    EXPECT_EQ(TheApp->Modes.ScreenState(ModeLoad), SlotPageScreen::kInput);
    // Still in the load mode with no script name set: the refusal must come before anything of the
    // save is taken over.
    EXPECT_EQ(TheApp->AppMode, ModeLoad);
    EXPECT_EQ(TheApp->ScriptName[0], 0);
    // And a file gone altogether.
    testing_support::WriteFile(w.SlotFile(0), saved);
    EnterLoad(w);
    w.ClickRow(1);
    // The question is already open, so Yes now has to read a file that no longer exists. It is
    // answered with the same box, the second after the loop.
    std::filesystem::remove(w.SlotFile(0));
    w.ClickYes();
    EXPECT_EQ(w.BoxesSaying(kDamagedText), damaged + 2);
    EXPECT_EQ(TheApp->Modes.ScreenState(ModeLoad), SlotPageScreen::kInput);
  }
}

}  // namespace
}  // namespace save_test
