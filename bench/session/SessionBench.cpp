// Frames of a headless program in a mode that runs nothing, so that what is measured is the
// session around the screens: the frame loop, the presentation and the window's paint.
// Painted is one frame with its paint of the whole window; Run is one frame of a long run
// (Tick of 1000 frames, painted once at its end), as the closing sequences run. Both as a
// ratio to a memcpy of one 800 x 600 frame measured in the same run, with what 390,000
// frames (the second program's epilogue) take at that pace. Goal: Run within 0.25x, so
// that such an ending's own cost stays in seconds.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/BenchSupport.h"
#include "engine/core/App.h"
#include "games/GameValues.h"
#include "tests/support/Session.h"

namespace {

constexpr double kLongEndingFrames = 390000;
constexpr int kRunFrames = 1000;

void Frames(benchmark::State& state, int perTick) {
  testing_support::Session session(GameValuesOf(Program::Second));
  session.EnterMode(ModeNone);
  for (auto _ : state) session.Tick(perTick);
  state.SetItemsProcessed(state.iterations() * perTick);
}

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    const auto base = real.find("Memcpy");
    if (base == real.end() || base->second <= 0) return;
    std::printf("\nheadless frames, ratio to a memcpy of one 800x600 frame:\n");
    struct Row {
      const char* name;
      int frames;
      double goal;
    };
    for (const Row& row : {Row{"Painted", 1, 0}, Row{"Run", kRunFrames, 0.25}}) {
      const auto it = real.find(row.name);
      if (it == real.end()) continue;
      const double perFrame = it->second / row.frames;
      const double ratio = perFrame / base->second;
      std::printf("%-8s %7.3fx%s   390,000 frames: %5.1f s\n", row.name, ratio,
                  row.goal > 0 && ratio > row.goal ? "  (over the goal)" : "", perFrame * kLongEndingFrames * 1e-9);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Memcpy", bench_support::MemcpyFrame);
  benchmark::RegisterBenchmark("Painted", Frames, 1);
  benchmark::RegisterBenchmark("Run", Frames, kRunFrames);
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
