/*
 * Times a frame copy and runs benchmarks through a reporter that stores times by name before
 * printing them. The ratios come after the run because the maps fill only while it reports.
 */
#include "bench/support/BenchSupport.h"

#include <cstdint>
#include <cstring>

namespace bench_support {

void MemcpyFrame(benchmark::State& state) {
  const size_t bytes = size_t(kFrameWidth) * kFrameHeight * 4;
  std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    // Without these two barriers the compiler could drop the copy, as nothing reads b.
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

void TimesReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    if (r.error_occurred) continue;
    // An aggregate passes only as the median, a plain run only with at least one iteration.
    if (r.run_type == Run::RT_Aggregate ? r.aggregate_name != "median" : r.iterations <= 0) continue;
    real[r.benchmark_name()] = r.GetAdjustedRealTime();
    cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
  ConsoleReporter::ReportRuns(runs);
}

int RunWithRatios(int argc, char** argv, TimesReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
