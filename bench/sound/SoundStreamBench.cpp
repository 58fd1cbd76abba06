// One minute of music decoded and streamed through the buffer, its worker and the mixer,
// against plain ov_read decoding of the same file in the same run.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/files/DataFolders.h"
#include "engine/sound/BgmSound.h"
#include "engine/sound/SoundDevice.h"
#include "platform/Files.h"
#include "platform/audio/ManualAudioDevice.h"
#include "tools/ogg/OggWriter.h"

namespace {
constexpr uint32_t kFrames = 44100 * 60;
std::filesystem::path folder;
std::filesystem::path file;
platform::ManualAudioDevice* device = nullptr;

void Prepare() {
  folder = std::filesystem::temp_directory_path() / ("ostrel-sound-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "bgm");
  file = folder / "bgm" / "m01.ogg";
  const auto pcm = oggwriter::MakeTone(kFrames, 2, 44100, 440.0);
  oggwriter::WriteOggVorbisFile(file, pcm, 2, 44100, 0.4f);
  platform::SetGameFolder(folder);
  TheDataFolders = std::make_unique<DataFolders>();
  TheDataFolders->ResolveAll();
  platform::SetAudioDeviceFactory([] {
    auto d = std::make_unique<platform::ManualAudioDevice>();
    d->SetCapturing(false);
    device = d.get();
    return d;
  });
  InitDirectSound(1);
}

void Cleanup() {
  ReleaseSoundDevice();
  TheDataFolders.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void BM_PlainOvRead(benchmark::State& state) {
  std::vector<char> buf(33076);
  for (auto _ : state) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
      state.SkipWithError("ov_fopen failed");
      return;
    }
    int section;
    long total = 0, n;
    while ((n = ov_read(&vf, buf.data(), static_cast<int>(buf.size()), 0, 2, 1, &section)) > 0) total += n;
    ov_clear(&vf);
    benchmark::DoNotOptimize(total);
  }
}

// range(0): 1 pipelined (the worker decodes while the mixer goes on, as with a real
// output), 0 lock-step (the mixer waits for each refill; adds two thread switches a chunk).
void BM_StreamThroughBufferAndMixer(benchmark::State& state) {
  device->SetPipelined(state.range(0) != 0);
  for (auto _ : state) {
    BgmSound bgm;
    if (!bgm.OpenByName(0, "m01.ogg") || !bgm.OggSound::Play(0)) {
      state.SkipWithError("could not play");
      return;
    }
    uint32_t mixed = 0;
    while (bgm.Buffer()->IsPlaying()) {
      device->Advance(8269);
      mixed += 8269;
    }
    benchmark::DoNotOptimize(mixed);
  }
}

// CPU time of the whole process: the worker's decoding counts, the waiting between
// threads (scheduling latency on a busy machine) does not.
// Medians of five runs each, since the machine is shared.
BENCHMARK(BM_PlainOvRead)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_StreamThroughBufferAndMixer)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
      real[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> cpu, real;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Prepare();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string plain = "BM_PlainOvRead/min_time:1.000/repeats:5/process_time_median";
  const std::string pipelined = "BM_StreamThroughBufferAndMixer/1/min_time:1.000/repeats:5/process_time_median";
  const std::string lockStep = "BM_StreamThroughBufferAndMixer/0/min_time:1.000/repeats:5/process_time_median";
  auto ratio = [&](std::map<std::string, double>& m, const std::string& a) {
    return m[plain] > 0 ? m[a] / m[plain] : 0.0;
  };
  std::printf("streaming one minute / plain ov_read, CPU of the process: %.3fx (goal: under 1.1x)\n",
              ratio(reporter.cpu, pipelined));
  std::printf("  wall clock, worker decoding while the mixer goes on: %.3fx\n", ratio(reporter.real, pipelined));
  std::printf("  wall clock, mixer waiting for every refill: %.3fx\n", ratio(reporter.real, lockStep));
  Cleanup();
  return 0;
}
namespace {
void BM_MixOnly(benchmark::State& state) {
  platform::ManualAudioDevice dev;
  dev.SetCapturing(false);
  auto b = dev.CreateBuffer(platform::AudioFormat{2, 44100, 16}, 529216);
  b->Play(true);
  for (auto _ : state) {
    for (int i = 0; i < 320; ++i) dev.Advance(8269);
  }
}
BENCHMARK(BM_MixOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}
