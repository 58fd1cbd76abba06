// The interpreter's step and the text layout against plain loops that only read the same
// bytes: the step on a long generated script of flow, variable and flag commands (one
// command a step, as one frame runs it), the layout on 255-byte messages with markup.
// Printed after the table: each one's time over its loop's (goal: 5 or less), measured
// apart and in turns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "platform/Files.h"
#include "scenario/Scenario.h"
#include "scenario/script/ScriptInterpreter.h"
#include "scenario/text/TextWalker.h"
#include "tools/script/ScriptWriter.h"

namespace {

constexpr int kCommands = 200000;

// Variables, compares (some jumps taken, always forward), message ids, flags, days and
// marks, then a jump back to the start.
std::vector<uint8_t> LongScript() {
  std::mt19937 rng(7);
  ScriptWriter w;
  auto top = w.Here();
  for (int i = 0; i < kCommands; ++i) {
    switch (rng() % 8) {
      case 0: w.SetVar(uint16_t(rng() % 128), int32_t(rng())); break;
      case 1: w.AddVar(uint16_t(rng() % 128), int32_t(rng() % 100)); break;
      case 2: {
        auto next = w.NewLabel();
        w.If(ScriptWriter::Compare(6 + rng() % 6), rng() % 128, int32_t(rng() % 50), next);
        w.Place(next);
        break;
      }
      case 3: w.SetMessageId(rng() % 60000); break;
      case 4: w.SetRouteFlag(int8_t(rng() % 8)); break;
      case 5: {
        auto next = w.NewLabel();
        w.IfRouteFlag(int8_t(rng() % 8), next);
        w.Place(next);
        break;
      }
      case 6: w.SetDay(int8_t(rng() % 30)); break;
      default: w.SetMark(uint8_t(rng())); break;
    }
  }
  w.Goto(top);
  return w.Plain();
}

struct Story {
  Story() {
    char pattern[] = "/tmp/ostrel-script-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    root = pattern;
    plain = LongScript();
    std::filesystem::create_directories(root / "script");
    const std::vector<uint8_t> stored = ComplementBytes(plain);
    std::ofstream(root / "script" / "long.s", std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
    platform::SetGameFolder(root);
    TheDataFolders = std::make_unique<DataFolders>(kFirstProgramFolders);
    TheDataFolders->ResolveAll();
    ResetConfig();
    CreatePictureSlots();
    TheApp = std::make_unique<App>(WindowHandle{1}, InstanceHandle{});
    TheScenario = std::make_unique<Scenario>(WindowHandle{1});
    TheScenario->LoadScript("long.s");
  }
  ~Story() {
    TheScenario.reset();
    TheApp.reset();
    DestroyPictureSlots();
    ConfigData.reset();
    TheDataFolders.reset();
    ClearBaseDir();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::vector<uint8_t> plain;
};

Story& TheStory() {
  static Story story;
  return story;
}

void InterpreterStep(benchmark::State& state) {
  TheStory();
  Scenario& s = *TheScenario;
  s.ProgramCounter = s.ScriptBase;
  for (auto _ : state) {
    RunScriptCommand(s, FirstProgramCommands());
    benchmark::DoNotOptimize(s.ProgramCounter);
  }
  if (TheApp->AppMode != ModeScript) state.SkipWithError("the script stopped");
  state.SetItemsProcessed(state.iterations());
}

// The same records read in the same order: every byte summed, stepped by its size.
void ReadRecords(benchmark::State& state) {
  const std::vector<uint8_t>& plain = TheStory().plain;
  size_t at = 0;
  uint32_t sum = 0;
  for (auto _ : state) {
    const size_t size = plain[at + 1];
    for (size_t i = 0; i < size; ++i) sum += plain[at + i];
    at += size;
    if (at >= plain.size()) at = 0;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}

// Messages as the story has them: mostly pairs, punctuation every few characters, now
// and then a single byte, and a few pieces of markup in each (a height or voice code, a
// ruby, a special glyph, a forced break).
const std::vector<std::string>& Messages() {
  static const std::vector<std::string> messages = [] {
    static const char* words[] = {"\x82\xA0", "\x82\xA2", "\x8A\xBF", "\x82\xA9", "\x82\xF1", "\x8E\x84"};
    static const char* punctuation[] = {"\x81\x42", "\x81\x41", "\x81\x49", "a"};
    static const char* markup[] = {"#s26#", "#v(0)abc0001#", "<\x8A\xBF<\x82\xA9\x82\xF1>", "\x81\xE8" "07",
                                   "\x81\x90"};
    std::mt19937 rng(3);
    std::vector<std::string> out;
    for (int m = 0; m < 512; ++m) {
      std::string text;
      while (true) {
        const unsigned r = rng() % 100;
        const char* part = r < 85 ? words[r % 6] : r < 97 ? punctuation[r % 4] : markup[r % 5];
        if (text.size() + std::strlen(part) > 255) break;
        text += part;
      }
      out.push_back(text);
    }
    return out;
  }();
  return messages;
}

size_t MessageBytes() {
  size_t n = 0;
  for (const std::string& m : Messages()) n += m.size();
  return n;
}

void LayOutMessages(benchmark::State& state) {
  const TextLayout layout;
  for (auto _ : state) {
    for (const std::string& m : Messages()) {
      TextWalker walker(m, layout);
      TextItem items[64];
      benchmark::DoNotOptimize(items);
      while (walker.Fill(items, 64) > 0) benchmark::ClobberMemory();  // every item written
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * MessageBytes()));
}

// The same characters read in the same order, each byte summed.
void ReadCharacters(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& m : Messages()) {
      uint32_t sum = 0;
      for (size_t i = 0; i < m.size();) {
        const bool pair = static_cast<unsigned char>(m[i]) >= 0x80 && i + 1 < m.size();
        sum += static_cast<unsigned char>(m[i]);
        if (pair) sum += static_cast<unsigned char>(m[i + 1]);
        i += pair ? 2 : 1;
        benchmark::DoNotOptimize(sum);
      }
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * MessageBytes()));
}

// The machines are shared: a figure and its baseline taken at different moments drift
// apart. These take both in turns within one run, pass by pass, and keep the ratio.
double pairedRatio[2] = {0, 0};

template <class Work, class Base>
void Paired(benchmark::State& state, int which, Work work, Base base) {
  using Clock = std::chrono::steady_clock;
  Clock::duration workTime{}, baseTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    base();
    const auto t1 = Clock::now();
    work();
    const auto t2 = Clock::now();
    baseTime += t1 - t0;
    workTime += t2 - t1;
  }
  pairedRatio[which] = baseTime.count() > 0 ? double(workTime.count()) / double(baseTime.count()) : 0;
  state.counters["ratio"] = pairedRatio[which];
}

void StepVsRead(benchmark::State& state) {
  TheStory();
  Scenario& s = *TheScenario;
  const std::vector<uint8_t>& plain = TheStory().plain;
  s.ProgramCounter = s.ScriptBase;
  size_t at = 0;
  uint32_t sum = 0;
  Paired(
      state, 0,
      [&] {
        for (int k = 0; k < 1000; ++k) RunScriptCommand(s, FirstProgramCommands());
        benchmark::DoNotOptimize(s.ProgramCounter);
      },
      [&] {
        for (int k = 0; k < 1000; ++k) {
          const size_t size = plain[at + 1];
          for (size_t i = 0; i < size; ++i) sum += plain[at + i];
          at += size;
          if (at >= plain.size()) at = 0;
          benchmark::DoNotOptimize(sum);
        }
      });
  if (TheApp->AppMode != ModeScript) state.SkipWithError("the script stopped");
}

void LayOutVsRead(benchmark::State& state) {
  const TextLayout layout;
  Paired(
      state, 1,
      [&] {
        for (const std::string& m : Messages()) {
          TextWalker walker(m, layout);
          TextItem items[64];
          benchmark::DoNotOptimize(items);
          while (walker.Fill(items, 64) > 0) benchmark::ClobberMemory();
        }
      },
      [&] {
        for (const std::string& m : Messages()) {
          uint32_t sum = 0;
          for (size_t i = 0; i < m.size();) {
            const bool pair = static_cast<unsigned char>(m[i]) >= 0x80 && i + 1 < m.size();
            sum += static_cast<unsigned char>(m[i]);
            if (pair) sum += static_cast<unsigned char>(m[i + 1]);
            i += pair ? 2 : 1;
            benchmark::DoNotOptimize(sum);
          }
        }
      });
}

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    std::printf("\ntime over the plain read of the same bytes (goal: 5 or less)\n");
    std::printf("  %-18s %6s %8s\n", "", "apart", "in turns");
    Print("interpreter step", "InterpreterStep", "ReadRecords", pairedRatio[0]);
    Print("text layout", "LayOutMessages", "ReadCharacters", pairedRatio[1]);
  }

 private:
  void Print(const char* what, const std::string& name, const std::string& base, double paired) const {
    const double t = Find(name), b = Find(base);
    std::printf("  %-18s %6.2f %8.2f\n", what, t > 0 && b > 0 ? t / b : 0.0, paired);
  }
  double Find(const std::string& name) const {
    for (const auto& [key, value] : real)
      if (key == name || key.rfind(name + "/", 0) == 0) return value;
    return 0;
  }
};

}  // namespace

BENCHMARK(InterpreterStep)->MinTime(0.5);
BENCHMARK(ReadRecords)->MinTime(0.5);
BENCHMARK(LayOutMessages)->MinTime(0.5);
BENCHMARK(ReadCharacters)->MinTime(0.5);
BENCHMARK(StepVsRead)->MinTime(1.0);
BENCHMARK(LayOutVsRead)->MinTime(1.0);

int main(int argc, char** argv) {
  RatioReporter reporter;
  const int result = bench_support::RunWithRatios(argc, argv, reporter);
  return result;
}
