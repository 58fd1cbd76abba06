// The save record: every field at its offset, written and read back byte for byte, and
// restored into another run of the program; what the restore rebuilds of the stage; and
// the records it refuses, which change nothing of the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/save/BuildSaveRecord.h"
#include "scenario/save/CheckSaveRecord.h"
#include "scenario/save/RestoreSaveRecord.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/save/SlotFiles.h"
#include "tests/save/SaveWorld.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/TempGameFolder.h"

namespace save_test {
namespace {

// Both runs start from these options, so the second writes the same start.s again; the resume
// offset in the record fits only a script with the same bytes.
WorldOptions ChapterWorld(Program program) {
  WorldOptions o;
  o.Game = program;
  o.Scripts = {{"start.s", SavingStory(program)}};
  return o;
}

// The range is not checked: offset + size must stay within the record.
std::vector<uint8_t> At(const SaveRecord& r, size_t offset, size_t size) {
  const uint8_t* p = r.Bytes().data() + offset;
  return {p, p + size};
}

// What a game holds in every saved field, each value its own, as the story's commands
// and the message window could leave them.
void FillGame(App& app, Scenario& s) {
  for (int k = 0; k < kFrameNameCount; ++k) std::snprintf(app.FrameNames[k], kNameLength, "frame%d.bmp", k);
  for (int k = 0; k < kCharSlots; ++k) {
    // Slot 9 gets values too, 0x19 for the face and 393 for x, so the zeros expected of it in the
    // record cannot come from an empty game.
    app.CharFace[k] = uint8_t(0x10 + k);
    app.CharX[k] = int16_t(-300 + 77 * k);
    app.CharShown[k] = int16_t(0x100 + k);
  }
  std::strcpy(app.LoopSeName, "rain.ogg");
  std::strcpy(app.BgmName, "m07.ogg");
  // The product spreads over several bytes: entry 0 is 0x01000193 and entry 127 is 0x8000C980,
  // negative as int32_t.
  for (int i = 0; i < kScriptVarCount; ++i) s.ScriptVars[i] = int32_t(0x01000193u * uint32_t(i + 1));
  for (int i = 0; i < kRouteCount; ++i) s.RoutePoints[i] = uint8_t(0x30 + i);
  s.StageFill = 0x11223344;
  s.StageTint = 0x00667788;  // no strength: the restore has nothing to blend
  s.StageGradient = 0;
  s.ScriptFlag = 0x21;
  s.DayNumber = 0x22;
  s.OverlayKind = 0x23;
  s.DayShown = 0x24;
  s.RouteMark = 0x25;
  s.PenX = 321;
  s.PenY = -7;
  // Only one history entry is counted at this point, so these two lie past the count and show that
  // the record carries uncounted entries as well.
  std::strcpy(app.Backlog[BacklogText][200], "far entry");
  std::strcpy(app.Backlog[BacklogVoice][255], "v.ogg");
}

// The first run fills the game by hand, compares the record it builds with bytes worked out here,
// and writes slot 22. The second restores that file and must find the same values. The folder is
// declared outside the inner block to outlive the first run, and the block ends that run before
// the next one uses the same globals.
TEST(SaveRecord, HoldsEveryFieldAtItsOffsetAndComesBackWhole) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    testing_support::TempGameFolder game("ostrel-save");
    std::vector<uint8_t> file;
    {
      WorldOptions saving = ChapterWorld(program);
      saving.Folder = game.Path();
      SaveWorld w(saving);
      // The record's date comes from this clock: 2005 is 0x07D5, stored as D5 07.
      w.Session().Backend().SetLocalTime({2005, 3, 5, 9, 7});
      w.StartStory();
      // The message has to be waiting before FillGame runs: the speaker, the message pairs, the
      // first history entry and the resume point checked below come from the story, not from
      // FillGame.
      ASSERT_TRUE(w.UntilMessageWaits());
      App& app = *TheApp;
      Scenario& s = *TheScenario;
      FillGame(app, s);
      // The opener of the save screen keeps the screen and where it came from.
      TakeSnapshot(ScreenSnapshot);
      // Both factors are primes and x stays below 104729, so no two pixels are equal and a shifted
      // row or column fails the comparison.
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) *ScreenSnapshot->GetSurface()->PixelAt(x, y) = uint32_t(x * 7919 + y * 104729);
      app.PreviousMode = ModeMessage;

      SaveRecord& r = CurrentSaveRecord();
      BuildSaveRecord(r);
      // A distance from the script's start still holds in another run, where the script may lie at
      // another address.
      const uint32_t resume = uint32_t(s.ResumePoint - s.ScriptBase);
      std::vector<uint8_t> names, face, xs, shown;
      for (int k = 0; k < kSavedFrames; ++k) {
        const auto n = Text("frame" + std::to_string(k) + ".bmp", 128);
        names.insert(names.end(), n.begin(), n.end());
      }
      for (int k = 0; k < kCharSlots; ++k) {
        // Nine slots are saved and the tenth is zero. For slot 0, x is -300, which is 0xFED4 in 16
        // bits and is stored as D4 FE.
        face.push_back(k < 9 ? uint8_t(0x10 + k) : 0);
        const auto x = Le(k < 9 ? uint16_t(-300 + 77 * k) : 0, 2), v = Le(k < 9 ? 0x100 + k : 0, 2);
        xs.insert(xs.end(), x.begin(), x.end());
        shown.insert(shown.end(), v.begin(), v.end());
      }
      std::vector<uint8_t> vars;
      for (int i = 0; i < kScriptVarCount; ++i) {
        const auto v = Le(0x01000193u * uint32_t(i + 1), 4);
        vars.insert(vars.end(), v.begin(), v.end());
      }
      std::vector<uint8_t> points;
      for (int i = 0; i < kRouteCount; ++i) points.push_back(uint8_t(0x30 + i));
      // What the record keeps of the story's first message: its two-byte characters in order. The
      // single-byte ones (OK, #s30#, the angle brackets and 07) are left out.
      const std::string pairs = Sjis("、行こう港みなとへ∬");

      struct Field {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
      };
      // The screenshot takes the first 800 * 600 * 4 = 1920000 bytes. The offsets are written as
      // plain numbers, so they do not move along with the struct: nine names of 128 bytes from
      // 1920005 end at 1921157, where the looping effect begins.
      const std::vector<Field> fields = {
          {"resume offset", 1920000, Le(resume, 4)},
          {"previous mode", 1920004, {3}},
          {"frame names 0 to 8", 1920005, names},
          {"looping effect", 1921157, Text("rain.ogg", 128)},
          {"music", 1921285, Text("m07.ogg", 128)},
          {"script", 1921413, Text("start.s", 128)},
          {"faces, entry 9 zero, and the gap", 1921541, [&] { auto f = face; f.push_back(0); return f; }()},
          {"character x", 1921552, xs},
          {"character shown", 1921572, shown},
          {"fill", 1921592, Le(0x11223344, 4)},
          {"tint", 1921596, Le(0x00667788, 4)},
          {"gradient", 1921600, Le(0, 4)},
          {"variables", 1921604, vars},
          {"message pairs as written", 1922116, Text(pairs, 256)},
          {"message pairs", 1922372, Text(pairs, 256)},
          {"speaker", 1922628, Text(Sjis("ミオ"), 128)},
          {"zero, reserved, flag, day, overlay, zeros", 1922756, {0, 0, 0x21, 0x22, 0x23, 0, 0, 0}},
          {"history count", 1922764, Le(1, 4)},
          {"day shown, mark", 1922768, {0x24, 0x25}},
          {"route points", 1922770, points},
          {"pen", 2119390, [] { auto p = Le(321, 2), y = Le(uint16_t(-7), 2); p.insert(p.end(), y.begin(), y.end()); return p; }()},
          {"date and time", 2119394, [] {
             std::vector<uint8_t> d;
             for (uint16_t v : {2005, 3, 5, 9, 7}) {
               const auto b = Le(v, 2);
               d.insert(d.end(), b.begin(), b.end());
             }
             return d;
           }()},
      };
      for (const Field& f : fields) EXPECT_EQ(At(r, f.offset, f.bytes.size()), f.bytes) << f.name;
      // The screenshot, and the history complemented entry by entry.
      EXPECT_EQ(std::memcmp(r.Screenshot, ScreenSnapshot->GetSurface()->Pixels(), kScreenshotBytes), 0);
      const auto first = Text(Sjis("OK、#s30#行こう<港<みなと>へ∬07"), 256);
      std::vector<uint8_t> stored(256);
      // The padding is complemented too, so the zeros after a text become 0xFF. Unlike the message
      // pairs, the history keeps the message with its tags.
      for (size_t i = 0; i < 256; ++i) stored[i] = uint8_t(255 - first[i]);
      EXPECT_EQ(At(r, 1922782, 256), stored) << "the first entry's text";
      // A column is 256 entries of 256 bytes, so the speakers start 65536 bytes after the texts
      // and the voices, at 2053854, another 65536 on.
      EXPECT_EQ(At(r, 1922782 + 65536, 2), (std::vector<uint8_t>{uint8_t(~0x83), uint8_t(~0x7E)}))
          << "its speaker (ミ)";
      EXPECT_EQ(At(r, 2053854 + 256 * 255, 1), std::vector<uint8_t>{uint8_t(~'v')});
      EXPECT_EQ(At(r, 2053854 + 256 * 254, 256), std::vector<uint8_t>(256, 0xFF)) << "an empty entry";

      ASSERT_TRUE(WriteSlotFile(22, r));
      file = testing_support::ReadFile(w.SlotFile(22));
      EXPECT_EQ(file, std::vector<uint8_t>(r.Bytes().begin(), r.Bytes().end()));
      auto back = NewSaveRecord();
      const SlotRead read = ReadSlotFile(22, *back);
      EXPECT_TRUE(read.Used && read.Whole);
      EXPECT_EQ(std::memcmp(back.get(), &r, kSaveRecordSize), 0);
    }

    // Another run of the program over the same folder loads it.
    WorldOptions again = ChapterWorld(program);
    again.Folder = game.Path();
    again.Again = true;
    SaveWorld w(again);
    App& app = *TheApp;
    Scenario& s = *TheScenario;
    auto r = NewSaveRecord();
    ASSERT_TRUE(ReadSlotFile(22, *r).Whole);
    // Called directly on the fresh session, with no load screen, so the values checked next are
    // the work of this function alone.
    ASSERT_TRUE(RestoreSaveRecord(app.MainWnd, *r));
    for (int k = 0; k < kSavedFrames; ++k) {
      EXPECT_EQ(std::string(app.FrameNames[k]), "frame" + std::to_string(k) + ".bmp");
      EXPECT_EQ(app.CharFace[k], 0x10 + k);
      EXPECT_EQ(app.CharX[k], -300 + 77 * k);
      EXPECT_EQ(app.CharShown[k], 0x100 + k);
    }
    EXPECT_STREQ(app.BgmName, "m07.ogg");
    EXPECT_EQ(s.PlayingBgm, std::optional<std::string>("m07.ogg"));
    EXPECT_STREQ(app.LoopSeName, "rain.ogg");
    EXPECT_STREQ(app.ScriptName, "start.s");
    EXPECT_EQ(uint32_t(s.ProgramCounter - s.ScriptBase), uint32_t(r->ResumeOffset));
    for (int i = 0; i < kScriptVarCount; ++i) EXPECT_EQ(s.ScriptVars[i], int32_t(0x01000193u * uint32_t(i + 1)));
    for (int i = 0; i < kRouteCount; ++i) EXPECT_EQ(s.RoutePoints[i], 0x30 + i);
    EXPECT_EQ(s.RouteMark, 0x25);
    EXPECT_EQ(s.ScriptFlag, 0x21);
    EXPECT_EQ(s.DayNumber, 0x22);
    EXPECT_EQ(s.DayShown, 0x24);
    EXPECT_EQ(s.OverlayKind, 0x23);
    EXPECT_EQ(s.StageFill, 0x11223344u);
    EXPECT_EQ(s.StageTint, 0x00667788u);
    EXPECT_EQ(s.PenX, 321);
    EXPECT_EQ(s.PenY, -7);
    EXPECT_EQ(app.BacklogCount, 1);
    EXPECT_EQ(std::string(app.Backlog[BacklogText][0]), Sjis("OK、#s30#行こう<港<みなと>へ∬07"));
    EXPECT_EQ(std::string(app.Backlog[BacklogSpeaker][0]), Sjis("ミオ"));
    EXPECT_STREQ(app.Backlog[BacklogText][200], "far entry");
    EXPECT_STREQ(app.Backlog[BacklogVoice][255], "v.ogg");
    EXPECT_EQ(s.SubState, 3) << "back in the message window's wait";
    // The story goes on as after a load: the message waits again. The music was started
    // to play once, and lasts a second: restored, it loops.
    app.AppMode = ModeScript;
    ASSERT_TRUE(w.UntilMessageWaits(5));
    ASSERT_NE(CurrentBgm, nullptr);
    ASSERT_NE(SeChannel[2], nullptr);
    // Three seconds at 44100 samples each, well past the end of a tune that is played once.
    w.Session().Audio()->Advance(3 * 44100);
    w.Session().Tick(2);
    EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  }
}

}  // namespace
}  // namespace save_test
