// One frame of the epilogue's credits, the heaviest frame of the program's endings: the
// white screen, all 162 petals, the credit strip filling its column and a picture turning
// at full width, with every blit kernel set, as a ratio to a memcpy of the frame measured
// in the same run. Goal: within 4.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/effects/Random.h"
#include "engine/image/BlitKernels.h"
#include "engine/image/ImageHandle.h"
#include "second/CreditStrip.h"
#include "second/CreditsFrame.h"
#include "second/RollCell.h"

namespace {

constexpr double kGoal = 4.0;

std::unique_ptr<ImageHandle> Picture(int w, int h, uint32_t seed, bool alpha, bool keyHoles) {
  std::mt19937 rng(seed);
  auto pic = std::make_unique<ImageHandle>();
  pic->GetSurface()->Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = rng() & 0xFFFFFF;
      if (alpha) p |= (rng() % 3 == 0 ? 0xFFu : rng() & 0xFFu) << 24;
      if (keyHoles && rng() % 3 == 0) p = kColorKeyGreen;
      *pic->GetSurface()->PixelAt(x, y) = p;
    }
  return pic;
}

struct Frame {
  std::unique_ptr<ImageHandle> back = Picture(bench_support::kFrameWidth, bench_support::kFrameHeight, 1, false, false);
  std::unique_ptr<ImageHandle> strip = Picture(kCreditStripWidth, kCreditStripRows, 2, true, false);
  std::unique_ptr<ImageHandle> sheet = Picture(2 * kRollCellWidth, 8 * kRollCellHeight, 3, false, false);
  std::unique_ptr<ImageHandle> petals[kPetalSets];
  PetalField field;

  Frame() {
    for (int set = 0; set < kPetalSets; ++set)
      petals[set] = Picture(8 * PetalField::kCellSizes[set], 8 * PetalField::kCellSizes[set], 4 + uint32_t(set), true,
                            true);
    Random::Seed(7);
    field.Scatter();  // every petal on the screen
  }
  CreditsPictures Pictures() const {
    return {strip.get(), sheet.get(), {petals[0].get(), petals[1].get(), petals[2].get()}};
  }
};

void CreditsFrame(benchmark::State& state, const BlitKernelSet* kernels) {
  SetActiveBlitKernels(kernels);
  Frame f;
  const CreditsPictures pictures = f.Pictures();
  const CreditsCard card{5, 320, 255};
  uint32_t now = 0;
  for (auto _ : state) {
    now += 34;
    f.field.Step(now);
    DrawCreditsFrame(*f.back, pictures, f.field, 1500, card);
    benchmark::DoNotOptimize(f.back->GetSurface()->Pixels());
    benchmark::ClobberMemory();
  }
  SetActiveBlitKernels(nullptr);
}

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    const auto base = real.find("memcpy_frame");
    if (base == real.end() || base->second <= 0) return;
    std::printf("\n%-36s %10s %6s\n", "epilogue frame (800 x 600)", "x memcpy", "goal");
    for (const auto& [name, time] : real) {
      if (name == "memcpy_frame") continue;
      const double ratio = time / base->second;
      // The plain kernels are the reference, not what the program runs.
      const bool plain = name.size() >= 6 && name.compare(name.size() - 6, 6, "/plain") == 0;
      std::printf("%-36s %10.2f %6.1f%s\n", name.c_str(), ratio, kGoal, plain || ratio <= kGoal ? "" : "  over");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("memcpy_frame", bench_support::MemcpyFrame);
  std::vector<const BlitKernelSet*> sets{&PlainBlitKernels()};
  if (auto* k = Sse2BlitKernels()) sets.push_back(k);
  if (auto* k = Avx2BlitKernels()) sets.push_back(k);
  for (const BlitKernelSet* k : sets)
    benchmark::RegisterBenchmark((std::string("credits_frame/") + k->name).c_str(), CreditsFrame, k);
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
