// The save record's reader over any record, in a headless program over a temporary game
// folder: fuzz_save_record runs the first program, fuzz_save_record2 the second. The
// input is a script (a four-byte length, then its decoded command stream, stored
// complemented as "start.s") and the record's bytes after its screenshot (cut or
// zero-filled to their size; the screenshot itself stays black). The record's slot line
// and thumbnail are drawn as the load screen draws them; the record is checked and, when
// it passes, restored and the story run on from it for a bounded number of frames with
// Ctrl held on passable messages. Checked: a record that passes resumes inside its
// script on a text or choice-list command, and the program counter stays inside the
// script. Reads outside any buffer are the sanitizers' to find.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "fuzz/support/HeadlessProgram.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/save/CheckSaveRecord.h"
#include "scenario/save/RestoreSaveRecord.h"
#include "scenario/save/SaveRecord.h"
#include "screens/SlotLine.h"
#include "tests/support/Session.h"

namespace {

constexpr Program kProgram = fuzz_support::kFuzzedProgram;
constexpr int kFrames = 300;
constexpr size_t kTail = kSaveRecordSize - kScreenshotBytes;
constexpr uint32_t kScriptMax = 1 << 16;

std::filesystem::path game;
std::unique_ptr<testing_support::Session> session;
std::unique_ptr<ImageHandle> dayNames;  // a sheet of two columns of day cells

void Fail(const char* what, long got) {
  std::fprintf(stderr, "save record: %s (%ld)\n", what, got);
  std::abort();
}

std::filesystem::path ScriptPath() { return fuzz_support::ScriptFile(game, "start.s"); }

void CheckCounter(const Scenario& s) {
  if (s.ScriptSize <= 0 || s.ProgramCounter < s.ScriptBase || s.ProgramCounter > s.ScriptEnd())
    Fail("program counter outside the script", long(s.ProgramCounter - s.ScriptBase));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::NoLeakScanPerRun(argc, argv);
  game = fuzz_support::MakeGameFolder("ostrel-save-fuzz");
  testing_support::SessionOptions options;
  options.Folder = game;
  fuzz_support::StartProgram(session, kProgram, options);
  dayNames = MakePicture(2 * 148, 27 * 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t length = 0;
  std::memcpy(&length, data, 4);
  length = std::min<uint32_t>({length, kScriptMax, uint32_t(size - 4)});
  {
    std::filesystem::create_directories(ScriptPath().parent_path());
    std::vector<uint8_t> stored(data + 4, data + 4 + length);
    for (uint8_t& b : stored) b = uint8_t(~b);
    std::ofstream(ScriptPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(length));
  }
  SaveRecord& r = CurrentSaveRecord();
  std::memset(&r, 0, sizeof r);
  const size_t tail = std::min(kTail, size - 4 - length);
  std::memcpy(r.Bytes().data() + kScreenshotBytes, data + 4 + length, tail);

  App& app = *TheApp;
  Scenario& s = *TheScenario;
  TheFont->CreateFont(24, false);
  for (int row = 1; row <= 10; ++row) DrawSlotLine(*BackBuffer, row, true, r, dayNames.get());
  MakeThumbnail(r);

  const std::optional<CheckedSaveRecord> checked = CheckSaveRecord(r);
  if (checked) {
    if (r.ResumeOffset >= uint32_t(checked->Script.Size)) Fail("resume outside the script", long(r.ResumeOffset));
    if (checked->ResumeScrNo != kTextScrNo && checked->ResumeScrNo != kBeginChoicesScrNo)
      Fail("resume on another command", checked->ResumeScrNo);
  }
  if (!RestoreSaveRecord(app.MainWnd, r)) return 0;
  CheckCounter(s);
  // As after a load: the story goes on, every message passable and Ctrl held.
  ConfigData->SkipMode = 1;
  TheMouse->Ctrl = 1;
  app.AppMode = ModeScript;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (app.AppMode == ModeTitle || app.AppMode == ModeMuseum) break;
    const bool stepped = app.AppMode == ModeScript;
    app.Tick();
    if (stepped) CheckCounter(s);
    // A choice waits for the player: a click on the first option.
    if (app.AppMode == ModeChoice && s.SubState == 1) {
      TheMouse->X = 400;
      TheMouse->Y = 170;
      TheMouse->Left = 1;
    }
  }
  app.AppMode = ModeNone;
  fuzz_support::ForgetStoryTexts(s);
  return 0;
}
