// Saving and loading a game against writing and reading the same 2,119,404 bytes with
// plain file calls, measured in the same run. SaveAndLoad is one save and one load as
// the screens do them: the record built from the running game, written aside, flushed
// and renamed over the slot's file, read back, checked whole and restored (the script
// read, the stage, window and message drawn). PlainDurable writes the bytes with plain
// file calls and the flushes and rename that keep the old file through a crash, which
// the save must do too, then reads them back; Plain writes and reads them without the
// flushes, whose wait for the disk then dominates every durable figure. Printed after
// the table: SaveAndLoad over each (goal: within 2x of PlainDurable).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "scenario/save/BuildSaveRecord.h"
#include "scenario/save/RestoreSaveRecord.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/save/SlotFiles.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Session.h"
#include "tests/support/WindowPictures.h"
#include "tools/script/ScriptWriter.h"

namespace {

namespace fs = std::filesystem;

// The program at a message with a speaker, letters, a ruby, a height code and a special
// glyph, its screen kept as the save screen's opener keeps it.
struct Game {
  Game() {
    testing_support::SessionOptions o;
    o.BeforeStart = [](platform::HeadlessBackend&, const fs::path& folder) {
      testing_support::WriteWindowPictures(folder / "system");
      ScriptWriter s;
      s.Text(platform::Utf8ToSjis("＃ミオ"));
      s.Text(platform::Utf8ToSjis("OK、#s30#行こう<港<みなと>へ∬07　灯台の光がゆっくりと消えていった。"));
      s.End();
      testing_support::WriteFile(folder / "script" / "start.s", s.Stored());
    };
    session = std::make_unique<testing_support::Session>(GameValuesOf(Program::First), o);
    TheScenario->LoadScript("start.s");
    TheApp->AppMode = ModeScript;
    session->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; });
    TakeSnapshot(ScreenSnapshot);
    TheApp->PreviousMode = ModeMessage;
  }
  std::unique_ptr<testing_support::Session> session;
};

Game& TheGame() {
  static Game game;
  return game;
}

void WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) std::abort();
    p += w;
    n -= size_t(w);
  }
}

void ReadAll(const fs::path& path, uint8_t* p, size_t n) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0 || ::read(fd, p, n) != ssize_t(n)) std::abort();
  ::close(fd);
}

void PlainWriteRead(benchmark::State& state, bool durable) {
  Game& game = TheGame();
  std::vector<uint8_t> bytes(kSaveRecordSize, 0x5A), back(kSaveRecordSize);
  const fs::path target = game.session->Folder() / "save" / "plain.sav";
  const fs::path temp = game.session->Folder() / "save" / "plain.sav.tmp";
  for (auto _ : state) {
    // A new file each time: truncating the old one would have the file system flush it.
    ::unlink((durable ? temp : target).c_str());
    const int fd = ::open((durable ? temp : target).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    WriteAll(fd, bytes.data(), bytes.size());
    if (durable) ::fsync(fd);
    ::close(fd);
    if (durable) {
      ::rename(temp.c_str(), target.c_str());
      const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
      ::fsync(dir);
      ::close(dir);
    }
    ReadAll(target, back.data(), back.size());
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * kSaveRecordSize));
}

void SaveAndLoad(benchmark::State& state) {
  TheGame();
  auto built = NewSaveRecord(), read = NewSaveRecord();
  for (auto _ : state) {
    BuildSaveRecord(*built);
    if (!WriteSlotFile(22, *built) || !ReadSlotFile(22, *read).Whole || !RestoreSaveRecord(TheApp->MainWnd, *read))
      std::abort();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * kSaveRecordSize));
}

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    const auto save = real.find("SaveAndLoad");
    if (save == real.end()) return;
    std::printf("\nsave and load, ratio to writing and reading the same bytes with plain file calls:\n");
    for (const char* base : {"PlainDurable", "Plain"}) {
      const auto it = real.find(base);
      if (it == real.end() || it->second <= 0) continue;
      const double ratio = save->second / it->second;
      const bool goal = std::string(base) == "PlainDurable";
      std::printf("over %-12s %6.2fx%s\n", base, ratio, goal && ratio > 2.0 ? "  (over the goal of 2x)" : "");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Plain", PlainWriteRead, false);
  benchmark::RegisterBenchmark("PlainDurable", PlainWriteRead, true);
  benchmark::RegisterBenchmark("SaveAndLoad", SaveAndLoad);
  RatioReporter reporter;
  const int result = bench_support::RunWithRatios(argc, argv, reporter);
  TheGame().session.reset();
  return result;
}
