// The mixer's resampling from 22,050, 32,000 and 48,000 Hz to the 44,100 Hz mix: the
// speex resampler it uses now, libsamplerate's sinc converters, and the linear form it
// used before, each behind the same glue; and the mixer itself, end to end.
//
// The mixer takes speex's quality 5 for 22,050 Hz (a cheap ratio for it) and 3 for
// the others (see SincResampler::QualityFor); its rows are the goal figures.
//
// Quality: a tone at 0.9 of full scale for each rate, one second of the output
// measured (every whole-hertz spur on a bin of its own): the 1 kHz tone's SNR against
// everything else in the band, and for 1, 5 and 10 kHz the largest other bin against
// the tone (images, aliases, distortion). Goal: 90 dB SNR or better, every image at
// -80 dBc or below.
//
// Speed: nanoseconds of CPU per output frame for one stream, pulled 1,024 frames at a
// time as the SDL output pulls, and as a ratio to the linear form measured in the same
// run. Goal: no more than 150 ns. At 44,100 Hz the mixer copies frame for frame and
// must stay bit-exact.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchResamplers.h"
#include "ToneAnalysis.h"
#include "platform/audio/ManualAudioDevice.h"

#ifdef OSTREL_HAVE_SAMPLERATE
#include <samplerate.h>
#endif

namespace {
constexpr uint32_t kRates[] = {22050, 32000, 48000};
constexpr double kTones[] = {1000, 5000, 10000};
constexpr double kPeak = 32767 * 0.9;
constexpr uint32_t kPull = 1024;

struct Kind {
  std::string name;
  // Makes a stream over the source; null when this build lacks it.
  std::function<std::unique_ptr<StreamResampler>(const LoopingSource&)> make;
};

// The mixer itself over a looping ring of the source, pulled through the test device.
class MixerStream : public StreamResampler {
 public:
  explicit MixerStream(const LoopingSource& s) {
    device_.SetCapturing(false);
    buffer_ = device_.CreateBuffer(platform::AudioFormat{s.channels, s.rate, 16},
                                   static_cast<uint32_t>(s.samples.size() * 2));
    auto span = buffer_->Lock(0, buffer_->Size());
    std::memcpy(span.data(), s.samples.data(), span.size());
    buffer_->Unlock();
    buffer_->Play(true);
  }
  // The mix goes to the device's own output, which is what it sums: acc receives it.
  void Mix(int32_t* acc, uint32_t frames) override {
    device_.SetCapturing(acc != nullptr);
    device_.ClearCaptured();
    device_.Advance(frames);
    if (!acc) return;
    const auto& got = device_.Captured();
    for (size_t i = 0; i < got.size(); ++i) acc[i] += got[i];
  }

 private:
  platform::ManualAudioDevice device_;
  std::shared_ptr<platform::AudioBuffer> buffer_;
};

std::vector<Kind> Kinds() {
  std::vector<Kind> kinds = {
      {"linear (before)", [](const LoopingSource& s) { return MakeLinearResampler(s); }},
      {"speex q3", [](const LoopingSource& s) { return MakeSpeexResampler(s, 3); }},
      {"speex q4", [](const LoopingSource& s) { return MakeSpeexResampler(s, 4); }},
      {"speex q5", [](const LoopingSource& s) { return MakeSpeexResampler(s, 5); }},
  };
#ifdef OSTREL_HAVE_SAMPLERATE
  kinds.push_back({"libsamplerate fastest",
                   [](const LoopingSource& s) { return MakeSamplerateResampler(s, SRC_SINC_FASTEST); }});
  kinds.push_back({"libsamplerate medium",
                   [](const LoopingSource& s) { return MakeSamplerateResampler(s, SRC_SINC_MEDIUM_QUALITY); }});
#endif
  kinds.push_back({"mixer (speex q5 / q3)", [](const LoopingSource& s) { return std::make_unique<MixerStream>(s); }});
  return kinds;
}

std::vector<int16_t> Play(StreamResampler& r, uint32_t frames) {
  std::vector<int32_t> acc(static_cast<size_t>(frames) * 2, 0);
  for (uint32_t done = 0; done < frames; done += kPull) r.Mix(acc.data() + done * 2, std::min(kPull, frames - done));
  std::vector<int16_t> out(acc.size());
  for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
  return out;
}

struct Quality {
  double snr1k = 0;
  double worstDbc = -1000;
  double worstAtTone = 0, worstHz = 0;
  double minLevelDb = 0;
};
std::map<std::pair<std::string, uint32_t>, Quality> quality;
std::map<std::tuple<std::string, uint32_t, uint16_t>, double> nsPerFrame;

void MeasureQuality() {
  for (const Kind& kind : Kinds()) {
    for (uint32_t rate : kRates) {
      Quality q;
      for (double hz : kTones) {
        const LoopingSource source{ToneSecond(rate, 2, hz, kPeak), 2, rate};
        auto r = kind.make(source);
        if (!r) break;
        const auto out = Play(*r, 44100 + 44100 / 2);
        const ToneFigures f = AnalyseTone(out, 44100 / 4, hz, kPeak);
        if (hz == 1000) q.snr1k = f.snrDb;
        if (f.worstDbc > q.worstDbc) {
          q.worstDbc = f.worstDbc;
          q.worstAtTone = hz;
          q.worstHz = f.worstHz;
        }
        q.minLevelDb = std::min(q.minLevelDb, f.levelDb);
        quality[{kind.name, rate}] = q;
      }
    }
  }
}

int64_t ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Each iteration: one second of output, one stream.
void BM_Resample(benchmark::State& state, const Kind& kind, uint32_t rate, uint16_t channels) {
  const LoopingSource source{ToneSecond(rate, channels, 1000, kPeak), channels, rate};
  auto r = kind.make(source);
  if (!r) {
    state.SkipWithError("not built");
    return;
  }
  std::vector<int32_t> acc(kPull * 2);
  int64_t cpu = 0, frames = 0;
  for (auto _ : state) {
    const int64_t start = ThreadCpuNs();
    for (uint32_t done = 0; done < 44100; done += kPull) {
      std::fill(acc.begin(), acc.end(), 0);
      r->Mix(kind.name.starts_with("mixer") ? nullptr : acc.data(), std::min(kPull, 44100 - done));
      benchmark::DoNotOptimize(acc.data());
    }
    cpu += ThreadCpuNs() - start;
    frames += 44100;
  }
  const double ns = static_cast<double>(cpu) / static_cast<double>(frames);
  state.counters["ns_per_frame"] = ns;
  nsPerFrame[{kind.name, rate, channels}] = ns;
}

bool MixRateIsBitExact() {
  std::vector<int16_t> pcm(2 * 5000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(i * 7919 % 65536 - 32768);
  const LoopingSource source{pcm, 2, 44100};
  MixerStream mixer(source);
  const auto out = Play(mixer, 5000);
  return out == pcm;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<Kind> kinds = Kinds();
  for (const Kind& kind : kinds)
    for (uint32_t rate : kRates)
      for (uint16_t channels : {uint16_t{2}, uint16_t{1}}) {
        const std::string name = "resample/" + kind.name + "/" + std::to_string(rate) + (channels == 2 ? "/stereo" : "/mono");
        benchmark::RegisterBenchmark(name.c_str(), BM_Resample, kind, rate, channels)->MinTime(0.3)->Unit(benchmark::kMillisecond);
      }
  benchmark::RunSpecifiedBenchmarks();
  MeasureQuality();

  std::printf("\n%-24s %6s %10s %10s %12s %12s %10s %10s\n", "resampler", "rate", "1k SNR dB", "worst dBc", "(tone, at)",
              "min level dB", "ns stereo", "ns mono");
  for (const Kind& kind : kinds) {
    for (uint32_t rate : kRates) {
      const auto q = quality.find({kind.name, rate});
      if (q == quality.end()) continue;
      const double st = nsPerFrame[{kind.name, rate, 2}], mo = nsPerFrame[{kind.name, rate, 1}];
      const double base = nsPerFrame[{kinds.front().name, rate, 2}];
      char at[32];
      std::snprintf(at, sizeof at, "%.0f, %.0f", q->second.worstAtTone, q->second.worstHz);
      std::printf("%-24s %6u %10.1f %10.1f %12s %12.2f %10.1f %10.1f  (stereo %.2fx linear)\n", kind.name.c_str(), rate,
                  q->second.snr1k, q->second.worstDbc, at, q->second.minLevelDb, st, mo, base > 0 ? st / base : 0.0);
    }
  }
  bool met = true;
  for (uint32_t rate : kRates) {
    const Quality& q = quality[{kinds.back().name, rate}];
    const double ns = std::max(nsPerFrame[{kinds.back().name, rate, 2}], nsPerFrame[{kinds.back().name, rate, 1}]);
    met = met && q.snr1k >= 90 && q.worstDbc <= -80 && ns <= 150;
  }
  const bool exact = MixRateIsBitExact();
  if (!HaveSamplerate()) std::printf("libsamplerate: not installed, its rows left out\n");
  std::printf("44,100 Hz through the mixer bit-exact: %s\n", exact ? "yes" : "NO");
  std::printf("goal (mixer: 1 kHz SNR >= 90 dB, every image <= -80 dBc, <= 150 ns per frame): %s\n",
              met && exact ? "met" : "NOT MET");
  return 0;
}
