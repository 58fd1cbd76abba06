// Each effect at level 128 on 800 x 600, as a ratio to a memcpy of one frame measured in
// the same run (the machines are shared, absolute times drift).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/effects/DrawEffect.h"
#include "engine/effects/EffectTables.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/PictureSlots.h"

namespace {

// The seed shifts the low and middle colour bytes, so the four pictures differ; the top byte stays
// 0. With seed 1 the first pixel is 1 | 7 << 8 = 0x000701.
std::unique_ptr<ImageHandle> Gradient(uint32_t seed) {
  auto p = std::make_unique<ImageHandle>();
  Surface* s = p->GetSurface();
  s->Create(800, 600);
  for (int32_t r = 0; r < 600; ++r)
    for (int32_t c = 0; c < 800; ++c)
      s->Row(r)[c] = ((c * 3 + seed) & 0xFF) | (((r + seed * 7) & 0xFF) << 8) | (((c + r) & 0xFF) << 16);
  return p;
}

struct Frames {
  std::unique_ptr<ImageHandle> dst = Gradient(1), src = Gradient(2), old = Gradient(3);
  Frames() {
    // The member pictures exist before this body runs. Setting RuleImage and asking for the tables
    // here keeps that work ahead of the first timed loop.
    RuleImage = Gradient(4);
    GetEffectTables();
  }
};
Frames& TheFrames() {
  static Frames frames;
  return frames;
}

void Effect(benchmark::State& state) {
  Frames& f = TheFrames();
  const uint32_t index = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    // The target is not reset, so a pass draws over what the one before left.
    DrawEffect(index, f.dst.get(), f.src.get(), f.old.get(), 0, 0, 0, 0, 800, 600, 128, 0);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(bench_support::MemcpyFrame)->Name("Memcpy");
// DenseRange includes both ends: 80 runs, Effect/0 to Effect/79, the names PrintRatios looks up.
BENCHMARK(Effect)->DenseRange(0, 79);

class RatioReporter : public bench_support::TimesReporter {
 public:
  void PrintRatios() const override {
    const auto base = real.find("Memcpy");
    if (base == real.end() || base->second <= 0) return;
    std::printf("\nratio to a memcpy of one 800x600 frame (level 128):\n");
    for (int i = 0; i < 80; ++i) {
      const auto it = real.find("Effect/" + std::to_string(i));
      if (it == real.end()) continue;
      const double ratio = it->second / base->second;
      // Effects 16, 17, 18 and 36 may take 10 times the copy, the rest 4; a ratio of exactly 4.0
      // is still within the goal.
      const double goal = (i >= 16 && i <= 18) || i == 36 ? 10.0 : 4.0;
      std::printf("effect %2d  %7.2fx%s\n", i, ratio, ratio > goal ? "  (over the goal)" : "");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return bench_support::RunWithRatios(argc, argv, reporter);
}
