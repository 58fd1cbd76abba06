#include "tools/sample/SampleSounds.h"

#include <algorithm>
#include <cmath>

#include "tools/ogg/OggWriter.h"

namespace {

constexpr long kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<uint8_t> Encode(const std::vector<double>& left, const std::vector<double>& right) {
  std::vector<int16_t> pcm(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    pcm[2 * i] = static_cast<int16_t>(std::clamp(left[i], -1.0, 1.0) * 30000);
    pcm[2 * i + 1] = static_cast<int16_t>(std::clamp(right[i], -1.0, 1.0) * 30000);
  }
  return oggwriter::EncodeOggVorbis(pcm, 2, kRate, 0.2f);
}

// A sweep from f0 to f1 with a quick decay. Mono at 22,050 Hz, as effects often are, so
// they play through the mixer's resampler.
std::vector<uint8_t> Blip(double f0, double f1, double seconds) {
  constexpr long kEffectRate = 22050;
  const size_t n = static_cast<size_t>(seconds * kEffectRate);
  std::vector<int16_t> pcm(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    phase += kTwoPi * (f0 + (f1 - f0) * t) / kEffectRate;
    const double env = std::exp(-5.0 * t) * std::min(1.0, i / 30.0);
    pcm[i] = static_cast<int16_t>(0.5 * env * std::sin(phase) * 30000);
  }
  return oggwriter::EncodeOggVorbis(pcm, 1, kEffectRate, 0.2f);
}

}  // namespace

std::vector<uint8_t> MakeTitleMusic(double seconds) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<double> l(n, 0.0), r(n, 0.0);
  // Pad: a quiet A minor chord all through.
  for (int semis : {-12, -9, -5}) {
    const double hz = NoteHz(semis);
    for (size_t i = 0; i < n; ++i) {
      const double v = 0.06 * std::sin(kTwoPi * hz * i / kRate);
      l[i] += v;
      r[i] += v;
    }
  }
  // Melody: eighth notes, panned a little from side to side.
  const int tune[] = {0, 3, 7, 12, 10, 7, 3, 5, 8, 12, 15, 12, 8, 7, 3, 2};
  const double step = 0.25;
  for (size_t k = 0; k * step < seconds; ++k) {
    const double hz = NoteHz(tune[k % std::size(tune)]);
    const size_t begin = static_cast<size_t>(k * step * kRate);
    const size_t len = static_cast<size_t>(0.6 * kRate);
    const double pan = 0.5 + 0.3 * std::sin(k * 0.7);
    for (size_t i = 0; i < len && begin + i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double v = 0.22 * std::exp(-6.0 * t) * std::sin(kTwoPi * hz * t) * std::min(1.0, i / 40.0);
      l[begin + i] += v * (1 - pan);
      r[begin + i] += v * pan;
    }
  }
  return Encode(l, r);
}

std::vector<uint8_t> MakeSelectClick() { return Blip(880, 1320, 0.12); }
std::vector<uint8_t> MakeBackClick() { return Blip(660, 330, 0.16); }
