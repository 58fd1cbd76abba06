/*
 * Checks the story object's life from its starting values through script loads to its destruction,
 * and on its own the degree tables the easings read. A script test writes encoded bytes, loose or
 * packed, into the session's files, calls LoadScript through the global TheScenario, then compares
 * the returned base with the size, the positions and the name left in TheApp. The files have to be
 * written before the load that should find them. A load replaces the script and its positions,
 * while the story's variables and route state carry over.
 */
#include "scenario/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/TrigTables.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;

// Flips every bit, so the same step encodes and decodes: 0x12 is stored as 0xED and comes back as
// 0x12.
std::vector<uint8_t> Complemented(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> out(plain);
  for (auto& b : out) b = static_cast<uint8_t>(~b);
  return out;
}

// A "PACKDAT." archive of stored entries.
std::vector<uint8_t> PackArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
  // Header and directory get their full size first, so out.size() is the place of the next file's
  // data. With two files the directory ends at 16 + 2 * 48 = 112: the first file starts there, and
  // if it has 3 bytes the second starts at 115.
  std::vector<uint8_t> out(16 + 48 * files.size());
  std::memcpy(out.data(), "PACKDAT.", 8);
  const int32_t count = static_cast<int32_t>(files.size());
  std::memcpy(out.data() + 12, &count, 4);
  for (size_t i = 0; i < files.size(); ++i) {
    uint8_t* e = out.data() + 16 + 48 * i;
    // Copied without its terminator; the zero-filled entry supplies it. The name has to stay under
    // 32 bytes, since the offset field follows at 32.
    std::memcpy(e, files[i].first.c_str(), files[i].first.size());
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t size = static_cast<uint32_t>(files[i].second.size());
    std::memcpy(e + 32, &offset, 4);
    // Both size fields get the same number because the data goes in unpacked.
    std::memcpy(e + 40, &size, 4);
    std::memcpy(e + 44, &size, 4);
    // Has to come after the entry's fields are written: growing the vector may move it, which
    // leaves e dangling. The next round takes e afresh.
    out.insert(out.end(), files[i].second.begin(), files[i].second.end());
  }
  return out;
}

// A headless program: the story object and everything it uses, as the window makes them.
class ScriptLoad : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) { session_.Write(relative, bytes); }
  // Built anew for each test, as gtest makes a fixture object per test, so scripts and variables
  // from one test don't reach the next.
  Session session_{GameValuesOf(Program::First)};
};

TEST(TrigTables, WholeDegrees) {
  // There is no fixture here, so the test fills the tables itself before reading them.
  InitTrigTables();
  EXPECT_EQ(GetSin(0), 0.0);
  EXPECT_DOUBLE_EQ(GetSin(90), 1.0);
  EXPECT_DOUBLE_EQ(GetSin(179), std::sin(179 * 3.141592653589793 / 180));
  EXPECT_DOUBLE_EQ(GetSin(30), 0.5);
  // The cosine the easings read as entry deg + 90.
  EXPECT_NEAR(GetSin(90 + 60), 0.5, 1e-12);
  // Pi / 2 has no exact double, so the tangent comes out huge but finite, about 1.6e16, instead of
  // infinite.
  EXPECT_GT(TanTable[90], 1e15);
  // The easings' end asks for 180 degrees, one past the table: exactly 0, which the
  // table's own formula would miss by a rounding error.
  EXPECT_EQ(GetSin(180), 0.0);
  EXPECT_EQ(GetSin(90 + 90), 0.0);
  // Outside 0 to 180 the nearest end, never a read beside the table.
  EXPECT_EQ(GetSin(-5), 0.0);
  EXPECT_EQ(GetSin(181), 0.0);
  EXPECT_EQ(GetSin(400), 0.0);
}

TEST_F(ScriptLoad, HeldStringsStartUnsetAndAnEmptyOneIsSet) {
  Scenario& s = *TheScenario;
  EXPECT_FALSE(s.SpeakerName);
  EXPECT_FALSE(s.PlayingBgm);
  EXPECT_FALSE(s.MessageText);
  for (const auto& text : s.ChoiceTexts) EXPECT_FALSE(text);

  // The same-name music rule: unset names nothing; an empty name is a name.
  struct Case {
    std::optional<std::string> playing;
    const char* name;
    bool same;
  };
  // Letter case is ignored but the whole length counts: a trailing space or a missing last letter
  // makes it another name.
  const Case cases[] = {
      {std::nullopt, "", false},       {std::nullopt, "m02.ogg", false}, {"", "", true},
      {"", "m02.ogg", false},          {"m02.ogg", "m02.ogg", true},     {"M02.OGG", "m02.ogg", true},
      {"m02.ogg", "M02.Ogg", true},    {"m02.ogg", "m03.ogg", false},    {"m02.ogg", "m02.ogg ", false},
      {"m02.ogg", "m02.og", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.playing ? *c.playing : "(unset)") + " against " + c.name);
    s.PlayingBgm = c.playing;
    EXPECT_EQ(s.PlayingBgmIs(c.name), c.same);
  }
}

TEST_F(ScriptLoad, ConstructorStartsEveryFieldAtItsValue) {
  const Scenario& s = *TheScenario;
  EXPECT_EQ(s.DayShown, 1);
  EXPECT_EQ(s.ScriptFlag, 1);
  // Or-ing the fields gives 0 just when all of them are 0. A failure shows the combined bits, not
  // which field was set.
  EXPECT_EQ(s.SkipActive | s.AutoActive | s.DayNumber | s.SkipEffects | s.ChoiceId |
                s.ReplayMode | s.SelectedGroup | s.RouteMark | s.BgmHalved | s.OpenedFrom |
                s.SubState | s.WindowHidden | s.ChoiceCount | s.HotChoice | s.TextIndex,
            0);
  // Fields that were read before anything wrote them start zero as well.
  EXPECT_EQ(s.PendingVoice[0], 0);
  EXPECT_EQ(s.TextDoneTime, 0u);
  EXPECT_EQ(s.ScriptSize, 0);
  EXPECT_EQ(s.ScriptBase, nullptr);
  for (int v : s.ScriptVars) EXPECT_EQ(v, 0);
  EXPECT_EQ(s.OwnerWindow, WindowHandle{1});

  struct Button {
    int index;
    Rect rect;
    int cellX;
  };
  // A sample from both button shapes. The wide ones are 60 pixels across, so button 2's cell
  // starts at 2 * 60 = 120; the square ones are 21 across from 180 on, so button 7's starts at 180
  // + 4 * 21 = 264.
  for (const Button& b : {Button{0, {579, 574, 639, 588}, 0}, Button{2, {711, 574, 771, 588}, 120},
                          Button{3, {776, 473, 797, 494}, 180}, Button{7, {776, 564, 797, 585}, 264}}) {
    SCOPED_TRACE(b.index);
    const Rect& r = s.WindowButtonRects[b.index];
    EXPECT_EQ(r.left, b.rect.left);
    EXPECT_EQ(r.top, b.rect.top);
    EXPECT_EQ(r.right, b.rect.right);
    EXPECT_EQ(r.bottom, b.rect.bottom);
    // A button's three cells lie below each other at 0, 23 and 46, the same step for both shapes
    // although their heights are 14 and 21.
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(s.WindowButtonCells[b.index][c][0], b.cellX);
      EXPECT_EQ(s.WindowButtonCells[b.index][c][1], 23 * c);
    }
  }
}

TEST_F(ScriptLoad, DestructorFreesTheStoryPicturesButNotTheFrames) {
  for (auto* slot : {&ScreenSnapshot, &BackUp, &RuleImage, &TransitionImage, &DayPlateImage,
                     &DayPartsImage, &SpriteImage[0], &SpriteImage[4], &FaceFrame[0], &FaceFrame[9]})
    *slot = MakePicture(2, 2);
  FrameTable->Frame[3] = MakePicture(2, 2);
  // Even a missing script leaves a buffer behind, so the destructor runs with one held.
  TheScenario->LoadScript("missing.s");
  // Destroys the story while the session still lives, so the frames checked below can't have been
  // freed by the session's end.
  TheScenario.reset();
  for (auto* slot : {&ScreenSnapshot, &BackUp, &RuleImage, &TransitionImage, &DayPlateImage,
                     &DayPartsImage, &SpriteImage[0], &SpriteImage[4], &FaceFrame[0], &FaceFrame[9],
                     &WindowBaseImage, &GaijiImage})
    EXPECT_EQ(*slot, nullptr);
  EXPECT_NE(FrameAt(3), nullptr);  // the window's end frees the frames
  EXPECT_NE(FrameAt(0), nullptr);
}

TEST_F(ScriptLoad, DecodesByComplementAndResetsTheCounters) {
  Write("script/start.s", Complemented({0x00, 0x12, 0xFF, 0x80}));
  char* base = TheScenario->LoadScript("start.s");
  Scenario& s = *TheScenario;
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base, s.ScriptBase);
  EXPECT_EQ(s.ProgramCounter, base);
  EXPECT_EQ(s.ResumePoint, base);
  ASSERT_EQ(s.ScriptSize, 4);
  EXPECT_EQ(std::vector<uint8_t>(base, base + 4), (std::vector<uint8_t>{0x00, 0x12, 0xFF, 0x80}));
  EXPECT_EQ(base[4], 0);  // the byte behind the script ends it
  EXPECT_STREQ(TheApp->ScriptName, "start.s");
  EXPECT_EQ(s.BytesLeft(base + 1), 3u);
  // One past the closing zero, where 4 - 5 would wrap to a huge unsigned count; the result has to
  // stop at 0.
  EXPECT_EQ(s.BytesLeft(base + 5), 0u);

  // A file of 0xFF bytes is a stream of zero bytes.
  Write("script/ff.s", std::vector<uint8_t>(64, 0xFF));
  base = s.LoadScript("ff.s");
  ASSERT_EQ(s.ScriptSize, 64);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(base[i], 0);
}

TEST_F(ScriptLoad, ReloadKeepsTheVariablesAndRoutes) {
  Write("script/a.s", Complemented({1, 2, 3, 4, 5, 6}));
  Write("script/b.s", Complemented({9, 8}));
  Scenario& s = *TheScenario;
  s.LoadScript("a.s");
  // Position 4 lies outside the two-byte script loaded next, so a position carried over would
  // point past its end.
  s.ProgramCounter = s.ScriptBase + 4;
  s.ResumePoint = s.ScriptBase + 2;
  s.ScriptVars[5] = 77;
  s.RoutePoints[3] = 2;
  s.RouteMark = 1;

  char* base = s.LoadScript("b.s");
  EXPECT_EQ(s.ProgramCounter, base);
  EXPECT_EQ(s.ResumePoint, base);
  EXPECT_EQ(s.ScriptSize, 2);
  EXPECT_EQ(base[0], 9);
  EXPECT_EQ(s.ScriptVars[5], 77);
  EXPECT_EQ(s.RoutePoints[3], 2);
  EXPECT_EQ(s.RouteMark, 1);
  EXPECT_STREQ(TheApp->ScriptName, "b.s");
}

TEST_F(ScriptLoad, AppsOwnScriptNameReloadsTheSameScript) {
  Write("script/day01.s", Complemented({42, 43}));
  Scenario& s = *TheScenario;
  s.LoadScript("day01.s");
  // The restore of a saved game passes App's own field, which the loader clears.
  char* base = s.LoadScript(TheApp->ScriptName);
  EXPECT_STREQ(TheApp->ScriptName, "day01.s");
  // Two bytes show that the name was taken before the field was cleared; an empty name would have
  // given size 0.
  ASSERT_EQ(s.ScriptSize, 2);
  EXPECT_EQ(base[0], 42);
}

TEST_F(ScriptLoad, MissingOrEmptyNameGivesAnEmptyScript) {
  Scenario& s = *TheScenario;
  for (const char* name : {"nothing.s", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "null");
    char* base = s.LoadScript(name);
    // A failed load still returns a readable buffer holding the closing zero, so code that reads
    // at the base needs no null check.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(s.ScriptSize, 0);
    EXPECT_EQ(base[0], 0);
    EXPECT_EQ(s.ScriptEnd(), base);
    EXPECT_EQ(s.BytesLeft(base), 0u);
  }
}

TEST_F(ScriptLoad, AbsoluteNameWithoutAFolderEndingInALeadByteIsNotFound) {
  Write("script/start.s", Complemented({1, 2}));
  Scenario& s = *TheScenario;
  // Each name ends in 0x81 or 0xFF. A scan that takes such a byte for the first half of a pair
  // would step over the terminating zero and read on behind the name.
  for (const char* name : {"a:\x81", "C:start\xFF", "\\\\\xFE\x36\xA7\xFF", "\\\\srv\x81"}) {
    SCOPED_TRACE(name);
    char* base = s.LoadScript(name);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(s.ScriptSize, 0);
    EXPECT_EQ(base[0], 0);
  }
  // An ordinary load afterwards still works, so the failed names left nothing behind that blocks
  // it.
  s.LoadScript("start.s");
  EXPECT_EQ(s.ScriptSize, 2);
}

TEST_F(ScriptLoad, OverlongNameIsBoundedInScriptName) {
  const std::string name(300, 'x');
  TheApp->LoopSeName[0] = 'L';  // the field behind ScriptName
  TheScenario->LoadScript(name.c_str());
  // Of the 300 letters 127 stay, and the terminator takes the last of the field's 128 bytes. One
  // byte more would overwrite the 'L' behind it.
  EXPECT_EQ(std::strlen(TheApp->ScriptName), sizeof TheApp->ScriptName - 1);
  EXPECT_EQ(std::string(TheApp->ScriptName), name.substr(0, 127));
  EXPECT_EQ(TheApp->LoopSeName[0], 'L');
  EXPECT_EQ(TheScenario->ScriptSize, 0);
}

TEST_F(ScriptLoad, PackedScriptIsFoundAndALooseFileWins) {
  // Packed scripts are complemented like loose ones. The entry names differ in case from the names
  // asked for, so the lookup has to ignore case.
  Write("script.dat", PackArchive({{"START.S", Complemented({7, 7, 7})},
                                          {"OTHER.S", Complemented({1})}}));
  Scenario& s = *TheScenario;
  char* base = s.LoadScript("start.s");
  ASSERT_EQ(s.ScriptSize, 3);
  EXPECT_EQ(base[2], 7);
  base = s.LoadScript("Other.S");
  ASSERT_EQ(s.ScriptSize, 1);
  EXPECT_EQ(base[0], 1);

  // Written after the archive has already served this name, so the loose file has to be looked for
  // on each load. The sizes tell the sources apart: 3 bytes packed, 1 loose.
  Write("script/start.s", Complemented({5}));
  base = s.LoadScript("start.s");
  ASSERT_EQ(s.ScriptSize, 1);
  EXPECT_EQ(base[0], 5);
}

}  // namespace
