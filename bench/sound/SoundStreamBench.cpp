// One minute of music decoded and streamed through the buffer, its worker and the mixer,
// against plain ov_read decoding of the same file in the same run.
//
// Both sides decode with the same ov_read calls into buffers of one chunk, and each
// stream is measured right after a plain decode, so a busy machine slows both alike;
// the figure is the median of the pairs' ratios. CPU time counts the worker's decoding
// and hand-offs wherever they run; the benchmark output's waits for the worker are left
// out of the goal figure (a real output does not wait) and shown apart.
//
// The goal figure keeps the process on one CPU, so that both sides of a pair run on the
// same one: on a shared machine the same plain decode takes a third longer on one CPU
// than another. Left to the scheduler, a worker woken 320 times a minute lands on
// whichever CPU is free, and the cost of that (cold caches, waking an idle CPU) swings
// with the machine's load, for a bare hand-off of plain ov_read to a second thread as
// much as for the stream; both are printed too.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <sched.h>

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LockStepOutput.h"
#include "engine/files/DataFolders.h"
#include "engine/sound/BgmSound.h"
#include "engine/sound/SeSound.h"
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

// Looping effects of these lengths in frames, for the cost of starting one.
constexpr uint32_t kLoopFrames[] = {1, 64, 44100};

void Prepare() {
  folder = std::filesystem::temp_directory_path() / ("ostrel-sound-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "bgm");
  std::filesystem::create_directories(folder / "se");
  file = folder / "bgm" / "m01.ogg";
  const auto pcm = oggwriter::MakeTone(kFrames, 2, 44100, 440.0);
  oggwriter::WriteOggVorbisFile(file, pcm, 2, 44100, 0.4f);
  for (uint32_t frames : kLoopFrames) {
    const auto loop = oggwriter::MakeTone(frames, 2, 44100, 440.0);
    oggwriter::WriteOggVorbisFile(folder / "se" / ("loop" + std::to_string(frames) + ".ogg"), loop, 2, 44100);
  }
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

// Fills buf with ov_read calls as the source fills a chunk; the bytes filled.
size_t FillChunk(OggVorbis_File* vf, std::vector<char>& buf) {
  size_t filled = 0;
  while (filled < buf.size()) {
    int section = 0;
    const long n = ov_read(vf, buf.data() + filled, static_cast<int>(buf.size() - filled), 0, 2, 1, &section);
    if (n < 1) break;
    filled += static_cast<size_t>(n);
  }
  return filled;
}

// Decodes the whole file a chunk at a time.
bool PlainDecode(int64_t* waitNs) {
  static std::vector<char> buf(chunkBytes);
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return false;
  long total = 0;
  for (size_t got; (got = FillChunk(&vf, buf)) > 0;) total += static_cast<long>(got);
  ov_clear(&vf);
  benchmark::DoNotOptimize(total);
  *waitNs = 0;
  return total == static_cast<long>(kFrames) * 4;
}

// Opens, plays and drains the music; the player's end joins the worker, so its CPU time
// is all in the process clock afterwards.
bool StreamOnce(int64_t* waitNs) {
  output->ResetWaitCpu();
  BgmSound bgm;
  if (!bgm.OpenByName(0, "m01.ogg") || !bgm.OggSound::Play(0)) return false;
  const uint32_t chunkFrames = chunkBytes / 4;
  while (bgm.Buffer()->IsPlaying()) output->Advance(chunkFrames);
  *waitNs = output->WaitCpuNs();
  return true;
}

// The floor under any hand-off of one chunk per wake: plain decoding on a second thread
// that a condition variable wakes for each chunk, this thread waiting for it meanwhile.
bool HandOffOnce(int64_t* waitNs) {
  static std::vector<char> buf(chunkBytes);
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return false;
  std::mutex m;
  std::condition_variable changed;
  int asked = 0, done = 0;
  bool end = false;
  std::thread worker([&] {
    for (bool more = true; more;) {
      {
        std::unique_lock<std::mutex> g(m);
        changed.wait(g, [&] { return asked > done; });
      }
      more = FillChunk(&vf, buf) > 0;
      {
        std::lock_guard<std::mutex> g(m);
        ++done;
        end = !more;
      }
      changed.notify_one();
    }
  });
  *waitNs = 0;
  for (;;) {
    {
      std::lock_guard<std::mutex> g(m);
      if (end) break;
      ++asked;
    }
    changed.notify_one();
    const int64_t start = ThreadCpuNs();
    {
      std::unique_lock<std::mutex> g(m);
      changed.wait(g, [&] { return done == asked; });
    }
    *waitNs += ThreadCpuNs() - start;
  }
  worker.join();
  ov_clear(&vf);
  return true;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

struct Figures {
  double goal = 0, whole = 0, plainMs = 0, pairedMs = 0, waitMs = 0, workerMs = 0;
};
// By the benchmark's name and argument (1 one CPU, 0 any).
std::map<std::pair<std::string, int64_t>, Figures> figures;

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

// Each iteration: a plain decode, then the paired run; CPU time of the whole process,
// the paired run's own waits for its worker taken out of the goal figure.
void RunPairs(benchmark::State& state, const char* name, bool (*paired)(int64_t* waitNs)) {
  OnOneCpu pin(state.range(0) != 0);
  std::vector<double> goal, whole, plainMs, pairedMs, waitMs, workerMs;
  for (auto _ : state) {
    int64_t noWait = 0, waitNs = 0;
    const int64_t p0 = ProcessCpuNs();
    const bool plainOk = PlainDecode(&noWait);
    const int64_t p1 = ProcessCpuNs();
    const int64_t t1 = ThreadCpuNs();
    const bool pairedOk = paired(&waitNs);
    const int64_t t2 = ThreadCpuNs();
    const int64_t p2 = ProcessCpuNs();
    if (!plainOk || !pairedOk) {
      state.SkipWithError("could not decode or play");
      return;
    }
    const double plain = static_cast<double>(p1 - p0);
    const double counted = static_cast<double>(p2 - p1 - waitNs);
    goal.push_back(counted / plain);
    whole.push_back(static_cast<double>(p2 - p1) / plain);
    plainMs.push_back(plain / 1e6);
    pairedMs.push_back(counted / 1e6);
    waitMs.push_back(static_cast<double>(waitNs) / 1e6);
    workerMs.push_back(static_cast<double>((p2 - p1) - (t2 - t1)) / 1e6);
  }
  Figures& f = figures[{name, state.range(0)}];
  f = {Median(goal), Median(whole), Median(plainMs), Median(pairedMs), Median(waitMs), Median(workerMs)};
  state.counters["ratio"] = f.goal;
  state.counters["with_waits"] = f.whole;
  state.counters["plain_ms"] = f.plainMs;
  state.counters["paired_ms"] = f.pairedMs;
  state.counters["waits_ms"] = f.waitMs;
  state.counters["worker_ms"] = f.workerMs;
}

void BM_StreamOverPlain(benchmark::State& state) { RunPairs(state, "stream", &StreamOnce); }
void BM_HandOffOverPlain(benchmark::State& state) { RunPairs(state, "handoff", &HandOffOnce); }
BENCHMARK(BM_StreamOverPlain)
    ->ArgName("one_cpu")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_HandOffOverPlain)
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
// Opening and starting a looping effect, then a ring's worth of refills: each wrap of
// the loop used to seek and decode again, so a sound of a frame or two took over a
// second to start and held the lock for tens of milliseconds a refill. A sound of one
// second (streamed, as before) is the baseline.
void BM_StartLoop(benchmark::State& state) {
  const std::string name = "loop" + std::to_string(state.range(0)) + ".ogg";
  const uint32_t chunkFrames = chunkBytes / 4;
  for (auto _ : state) {
    SeSound se;
    if (!se.OpenByName(name) || !se.Play(true)) {
      state.SkipWithError("could not play");
      return;
    }
    for (uint32_t i = 0; i < SoundBuffer::kChunks; ++i) output->Advance(chunkFrames);
  }
}
BENCHMARK(BM_StartLoop)->ArgName("frames")->Arg(1)->Arg(64)->Arg(44100)->Unit(benchmark::kMillisecond)->MinTime(0.3);

BENCHMARK(BM_MixOneMinute)->ArgName("volume")->Arg(0)->Arg(-602)->Unit(benchmark::kMillisecond)->MinTime(0.5);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Prepare();
  benchmark::RunSpecifiedBenchmarks();
  auto show = [](const char* title, const std::string& name, int64_t oneCpu) {
    const auto it = figures.find({name, oneCpu});
    if (it == figures.end()) return;
    const Figures& f = it->second;
    std::printf("%s: %.3fx\n", title, f.goal);
    std::printf("  plain %.1f ms, paired run %.1f ms, of which its worker %.1f ms\n", f.plainMs, f.pairedMs,
                f.workerMs);
    std::printf("  with the waits for the worker (%.1f ms): %.3fx\n", f.waitMs, f.whole);
  };
  show("streaming one minute / plain ov_read, CPU time on one CPU (goal: under 1.1x)", "stream", 1);
  show("the same on any CPU, as the scheduler places the worker", "stream", 0);
  show("bare hand-off of plain ov_read to a thread woken per chunk, one CPU", "handoff", 1);
  show("bare hand-off, any CPU", "handoff", 0);
  Cleanup();
  return 0;
}
