// Writes seeds for the save-record fuzzers into DIR (the first program's) and
// DIR/save_record2 (the second's): a script of a speaker, messages with every markup and
// a choice list, and records that resume in it at a message and at the list, with a
// stage, sounds, variables and a history.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "scenario/save/SaveRecord.h"
#include "tools/script/ScriptWriter.h"

namespace {

// A script with the offsets of the two commands a record resumes at; the offsets hold for this
// script only.
struct Story {
  ScriptWriter script;
  uint32_t message = 0, choices = 0;
};

Story Write(Program program) {
  Story s{ScriptWriter(program)};
  ScriptWriter& w = s.script;
  w.Text("\x81\x94name");
  // Taken before the command is written, so the offset is that of its first byte; a record
  // resuming there starts past the speaker line.
  s.message = w.Offset();
  // The literal is split where a hex digit follows a hex escape, which would otherwise swallow it:
  // \xE8 before 07 and \x90 before abc.
  w.Text("OK#s30#\x82\xA0<\x8A\xBF<\x82\xA9>\x81\xE8" "07\x81\x90" "abc#f(2)[7]#x#b(2)se01#");
  w.Text("\x82\xA0\x82\xA2");
  // Both labels are made before they are placed, because the choices name targets that come later
  // in the script.
  auto a = w.NewLabel(), b = w.NewLabel();
  s.choices = w.Offset();
  w.BeginChoices();
  w.AddChoice("a", a);
  w.AddChoice("b", b);
  w.Select(1);
  w.Place(a);
  w.Text("\x82\xA4");
  w.End();
  w.Place(b);
  w.Text("\x82\xA6");
  w.End();
  return s;
}

// Writes what the fuzzer takes apart again: a four-byte length, the script, then the record
// without its screenshot. The script goes out plain, since the fuzzer complements it when storing
// it.
void Put(const std::filesystem::path& path, const Story& story, uint8_t mode, uint32_t resume) {
  auto r = std::make_unique<SaveRecord>();
  r->ResumeOffset = resume;
  r->PreviousMode = mode;
  std::strcpy(r->FrameNames[1], "bg.bmp");
  std::strcpy(r->FrameNames[2], "ch1.bmp");
  std::strcpy(r->FrameNames[3], "\x01");
  r->CharShown[2] = 1;
  r->CharX[2] = 400;
  std::strcpy(r->BgmName, "m07.ogg");
  std::strcpy(r->LoopSeName, "rain.ogg");
  std::strcpy(r->ScriptName, "start.s");
  r->StageTint = 0x80402010;
  r->StageGradient = 1;
  r->OverlayKind = 1;
  for (int i = 0; i < 128; ++i) r->ScriptVars[i] = i * 1000;
  std::strcpy(r->MessageDbcs, "\x82\xA0\x82\xA2");
  std::strcpy(r->SpeakerName, "name");
  r->DayNumber = 3;
  r->BacklogCount = 2;
  // The history texts are stored complemented, so 0xFF stands for a zero byte: filling with it
  // first leaves a terminator behind each text copied in below. The letter O, 0x4F, becomes 0xB0.
  for (auto& column : r->Backlog)
    for (auto& entry : column) std::memset(entry, 0xFF, sizeof entry);
  const char* texts[2] = {"OK#s30#\x82\xA0", "\x82\xA0\x82\xA2"};
  for (int e = 0; e < 2; ++e)
    for (size_t i = 0; texts[e][i]; ++i) r->Backlog[0][e][i] = char(~texts[e][i]);
  r->Year = 2005;
  r->Month = 3;
  r->Day = 5;
  const std::vector<uint8_t> plain = story.script.Plain();
  const uint32_t length = uint32_t(plain.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&length), 4);
  out.write(reinterpret_cast<const char*>(plain.data()), std::streamsize(plain.size()));
  out.write(reinterpret_cast<const char*>(r->Bytes().data() + kScreenshotBytes),
            std::streamsize(kSaveRecordSize - kScreenshotBytes));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (Program program : {Program::First, Program::Second}) {
    const std::filesystem::path to = program == Program::First ? dir : dir / "save_record2";
    std::filesystem::create_directories(to);
    // Written anew for each program, and shared by its two records, whose resume offsets point
    // into it.
    const Story story = Write(program);
    Put(to / "message", story, 3, story.message);
    Put(to / "choice", story, 17, story.choices);
  }
  return 0;
}
