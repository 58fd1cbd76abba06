// Each blit over one 800 x 600 frame, straight and stretched (640 x 480 up to the frame),
// with every kernel set, printed as a ratio to a memcpy of the frame measured in the
// same run. Goals: keyed and plain copies within 1.5, the blends within 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/image/BlitKernels.h"
#include "engine/image/ImageHandle.h"

namespace {

constexpr int kW = bench_support::kFrameWidth, kH = bench_support::kFrameHeight;

std::unique_ptr<ImageHandle> RandomPicture(int w, int h, uint32_t seed, bool keyHoles) {
  std::mt19937 rng(seed);
  auto pic = std::make_unique<ImageHandle>();
  pic->GetSurface()->Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = rng();
      if (keyHoles && rng() % 3 == 0) p = 0x0000FF00;
      *pic->GetSurface()->PixelAt(x, y) = p;
    }
  return pic;
}

enum Op { kKeyed, kCopy, kBlend, kAlpha, kTinted };
const char* const kOpNames[] = {"keyed", "copy", "blend", "alpha", "tinted"};

void Blit(benchmark::State& state, Op op, const BlitKernelSet* kernels, uint32_t level, bool stretched) {
  CpuLevel = level;
  SetActiveBlitKernels(kernels);
  auto dst = RandomPicture(kW, kH, 1, false);
  auto src = stretched ? RandomPicture(640, 480, 2, op == kKeyed) : RandomPicture(kW, kH, 2, op == kKeyed);
  const Size frame{kW, kH};
  const Size* stretch = stretched ? &frame : nullptr;
  Surface& d = *dst->GetSurface();
  for (auto _ : state) {
    switch (op) {
      case kKeyed: d.BltKeyed(src.get(), 0, 0, nullptr, stretch, nullptr); break;
      case kCopy: d.Blt(src.get(), 0, 0, nullptr, stretch, nullptr); break;
      case kBlend: d.BltBlend(src.get(), 0, 0, 0x404040, 0xC0C0C0, nullptr, stretch, nullptr); break;
      case kAlpha: d.BltAlpha(src.get(), 0, 0, nullptr, stretch, nullptr); break;
      case kTinted: d.BltTinted(src.get(), 0, 0, 0x404040, 0xC0C0C0, nullptr, stretch, nullptr); break;
    }
    benchmark::DoNotOptimize(d.Pixels());
    benchmark::ClobberMemory();
  }
  SetActiveBlitKernels(nullptr);
  CpuLevel = 0;
}

// After the usual table, prints each blit as a ratio to the memcpy run, taking the
// fastest repetition of each (the machines are shared, so the slow ones are noise).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      auto [it, fresh] = best_.try_emplace(name, r.GetAdjustedRealTime());
      if (fresh) order_.push_back(name);
      else it->second = std::min(it->second, r.GetAdjustedRealTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = best_.find("memcpy_frame");
    if (base == best_.end() || base->second <= 0) return;
    std::printf("\n%-40s %10s %6s\n", "blit (800 x 600)", "x memcpy", "goal");
    for (const std::string& name : order_) {
      const double ratio = best_[name] / base->second;
      if (name == "memcpy_frame") {
        std::printf("%-40s %10.2f\n", name.c_str(), ratio);
        continue;
      }
      // The plain kernels are the reference, not what the program runs: no goal for them.
      const bool copies = name.rfind("keyed", 0) == 0 || name.rfind("copy", 0) == 0;
      const double goal = copies ? 1.5 : 3.0;
      const bool plain = name.size() >= 6 && name.compare(name.size() - 6, 6, "/plain") == 0;
      std::printf("%-40s %10.2f %6.1f%s\n", name.c_str(), ratio, goal, plain ? "" : ratio <= goal ? "" : "  over");
    }
  }

 private:
  std::map<std::string, double> best_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("memcpy_frame", bench_support::MemcpyFrame);
  std::vector<const BlitKernelSet*> sets{&PlainBlitKernels()};
  if (auto* k = Sse2BlitKernels()) sets.push_back(k);
  if (auto* k = Avx2BlitKernels()) sets.push_back(k);
  for (int op = kKeyed; op <= kTinted; ++op) {
    // The two families differ only in the blend and the alpha blit.
    std::vector<std::pair<const char*, uint32_t>> families{{"mmx", 4}};
    if (op == kBlend || op == kAlpha) families.push_back({"generic", 2});
    for (bool stretched : {false, true})
      for (const BlitKernelSet* k : sets)
        for (auto [family, level] : families) {
          const std::string name = std::string(kOpNames[op]) + (stretched ? "_stretched" : "_straight") +
                                   "/" + family + "/" + k->name;
          benchmark::RegisterBenchmark(name.c_str(), Blit, Op(op), k, level, stretched);
        }
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
