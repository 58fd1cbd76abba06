#pragma once
// What the benchmarks share: the frame copy the picture figures are measured against, and
// a reporter that keeps each run's time so a program can print its ratios after the table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

// One memcpy of an 800 x 600 frame of 32-bit pixels: the baseline of every picture
// figure, measured in the same run because the machines are shared and times drift.
void MemcpyFrame(benchmark::State& state);

// The console table, and each run's time per iteration by its name. Failed runs are left
// out; of repeated runs only the median counts.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Printed after the table by RunWithRatios.
  virtual void PrintRatios() const {}

  std::map<std::string, double> real;
  std::map<std::string, double> cpu;
};

// A benchmark program's main: runs what the command line selects, then prints the ratios.
int RunWithRatios(int argc, char** argv, TimesReporter& reporter);

}  // namespace bench_support
