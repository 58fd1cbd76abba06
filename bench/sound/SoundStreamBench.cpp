// One minute of music decoded and streamed through the buffer, its worker and the mixer,
// against plain ov_read decoding of the same file in the same run.
//
// Both sides decode with the same ov_read calls into buffers of one chunk, and each
// stream is measured right after a plain decode, so a busy machine slows both alike;
// the figure is the median of the pairs' ratios. CPU time counts the worker's decoding
// and hand-offs wherever they run; the benchmark output's waits for the worker are left
// out of the goal figure (a real output does not wait) and shown apart.
//
// The goal figure keeps the process on one CPU. Left to the scheduler, a worker woken
// 320 times a minute lands on whichever CPU is free, and on a shared machine the cost of
// that (cold caches, waking an idle CPU) swings with the machine's load, for a bare
// two-thread hand-off of plain ov_read as much as for the stream. That figure is
// printed too.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "LockStepOutput.h"
#include "engine/files/DataFolders.h"
#include "engine/sound/BgmSound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundDevice.h"
#include "platform/Files.h"
#include "tools/ogg/OggWriter.h"

namespace {
constexpr uint32_t kFrames = 44100 * 60;
std::filesystem::path folder;
std::filesystem::path file;
LockStepOutput* output = nullptr;
uint32_t chunkBytes = 0;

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
    auto d = std::make_unique<LockStepOutput>();
    output = d.get();
    return d;
  });
  InitDirectSound(1);
  chunkBytes = SoundBuffer::ChunkBytesFor(PcmFormat{1, 2, 44100, 44100 * 4, 4, 16});
}

void Cleanup() {
  ReleaseSoundDevice();
  TheDataFolders.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// Decodes the whole file a chunk at a time, each chunk filled by ov_read calls as the
// source fills one.
bool PlainDecode() {
  static std::vector<char> buf(chunkBytes);
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return false;
  long total = 0;
  for (bool end = false; !end;) {
    size_t filled = 0;
    while (filled < buf.size()) {
      int section = 0;
      const long n = ov_read(&vf, buf.data() + filled, static_cast<int>(buf.size() - filled), 0, 2, 1, &section);
      if (n < 1) {
        end = true;
        break;
      }
      filled += static_cast<size_t>(n);
    }
    total += static_cast<long>(filled);
  }
  ov_clear(&vf);
  benchmark::DoNotOptimize(total);
  return total == static_cast<long>(kFrames) * 4;
}

// Opens, plays and drains the music; the player's end joins the worker, so its CPU time
// is all in the process clock afterwards.
bool StreamOnce() {
  BgmSound bgm;
  if (!bgm.OpenByName(0, "m01.ogg") || !bgm.OggSound::Play(0)) return false;
  const uint32_t chunkFrames = chunkBytes / 4;
  while (bgm.Buffer()->IsPlaying()) output->Advance(chunkFrames);
  return true;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

struct Figures {
  double goal = 0, whole = 0, plainMs = 0, streamMs = 0, waitMs = 0, workerMs = 0;
};
std::map<int64_t, Figures> figures;  // by the benchmark's argument: 1 one CPU, 0 any

// Keeps the calling thread, and the threads it starts, on the CPU it runs on.
class OnOneCpu {
 public:
  explicit OnOneCpu(bool on) {
    if (!on || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    pinned_ = sched_setaffinity(0, sizeof(one), &one) == 0;
  }
  ~OnOneCpu() {
    if (pinned_) sched_setaffinity(0, sizeof(saved_), &saved_);
  }
  OnOneCpu(const OnOneCpu&) = delete;
  OnOneCpu& operator=(const OnOneCpu&) = delete;

 private:
  cpu_set_t saved_{};
  bool pinned_ = false;
};

void BM_StreamOverPlain(benchmark::State& state) {
  OnOneCpu pin(state.range(0) != 0);
  std::vector<double> goal, whole, plainMs, streamMs, waitMs, workerMs;
  for (auto _ : state) {
    const int64_t p0 = ProcessCpuNs();
    const bool plainOk = PlainDecode();
    const int64_t p1 = ProcessCpuNs();
    output->ResetWaitCpu();
    const int64_t t1 = ThreadCpuNs();
    const bool streamOk = StreamOnce();
    const int64_t t2 = ThreadCpuNs();
    const int64_t p2 = ProcessCpuNs();
    if (!plainOk || !streamOk) {
      state.SkipWithError("could not decode or play");
      return;
    }
    const double plain = static_cast<double>(p1 - p0);
    const double stream = static_cast<double>(p2 - p1 - output->WaitCpuNs());
    goal.push_back(stream / plain);
    whole.push_back(static_cast<double>(p2 - p1) / plain);
    plainMs.push_back(plain / 1e6);
    streamMs.push_back(stream / 1e6);
    waitMs.push_back(static_cast<double>(output->WaitCpuNs()) / 1e6);
    workerMs.push_back(static_cast<double>((p2 - p1) - (t2 - t1)) / 1e6);
  }
  Figures& f = figures[state.range(0)];
  f = {Median(goal), Median(whole), Median(plainMs), Median(streamMs), Median(waitMs), Median(workerMs)};
  state.counters["ratio"] = f.goal;
  state.counters["with_waits"] = f.whole;
  state.counters["plain_ms"] = f.plainMs;
  state.counters["stream_ms"] = f.streamMs;
  state.counters["waits_ms"] = f.waitMs;
  state.counters["worker_ms"] = f.workerMs;
}
BENCHMARK(BM_StreamOverPlain)
    ->ArgName("one_cpu")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25)
    ->MeasureProcessCPUTime();

// The mixer alone: one minute of one playing ring at full and at half volume, pulled a
// chunk at a time as the streaming benchmark pulls it.
void BM_MixOneMinute(benchmark::State& state) {
  LockStepOutput dev;
  auto b = dev.CreateBuffer(platform::AudioFormat{2, 44100, 16}, chunkBytes * SoundBuffer::kChunks);
  b->SetVolume(static_cast<int32_t>(state.range(0)));
  b->Play(true);
  const uint32_t chunkFrames = chunkBytes / 4;
  for (auto _ : state)
    for (uint32_t done = 0; done < kFrames; done += chunkFrames) dev.Advance(chunkFrames);
}
BENCHMARK(BM_MixOneMinute)->ArgName("volume")->Arg(0)->Arg(-602)->Unit(benchmark::kMillisecond)->MinTime(0.5);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Prepare();
  benchmark::RunSpecifiedBenchmarks();
  auto show = [](const char* title, const Figures& f) {
    std::printf("%s: %.3fx\n", title, f.goal);
    std::printf("  plain %.1f ms, streamed %.1f ms, of which the worker %.1f ms\n", f.plainMs, f.streamMs,
                f.workerMs);
    std::printf("  with the benchmark output's waits for the worker (%.1f ms): %.3fx\n", f.waitMs, f.whole);
  };
  if (figures.count(1))
    show("streaming one minute / plain ov_read, CPU time on one CPU (goal: under 1.1x)", figures[1]);
  if (figures.count(0)) show("the same on any CPU, as the scheduler places the worker", figures[0]);
  Cleanup();
  return 0;
}
