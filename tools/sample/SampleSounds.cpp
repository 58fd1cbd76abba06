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

namespace {

struct Tune {
  std::vector<int> chord;   // semitones from A4, held all through
  std::vector<int> melody;  // one note a step, repeated
  double step;              // seconds a note
  double decay;             // of each plucked note, per second
};

// Plucked notes over a soft held chord, panned a little from side to side.
std::vector<uint8_t> Play(const Tune& tune, double seconds) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<double> l(n, 0.0), r(n, 0.0);
  for (int semis : tune.chord) {
    const double hz = NoteHz(semis);
    for (size_t i = 0; i < n; ++i) {
      const double v = 0.06 * std::sin(kTwoPi * hz * i / kRate);
      l[i] += v;
      r[i] += v;
    }
  }
  for (size_t k = 0; k * tune.step < seconds; ++k) {
    const double hz = NoteHz(tune.melody[k % tune.melody.size()]);
    const size_t begin = static_cast<size_t>(k * tune.step * kRate);
    const size_t len = static_cast<size_t>(0.6 * kRate);
    const double pan = 0.5 + 0.3 * std::sin(k * 0.7);
    for (size_t i = 0; i < len && begin + i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double v = 0.22 * std::exp(-tune.decay * t) * std::sin(kTwoPi * hz * t) * std::min(1.0, i / 40.0);
      l[begin + i] += v * (1 - pan);
      r[begin + i] += v * pan;
    }
  }
  return Encode(l, r);
}

}  // namespace

std::vector<uint8_t> MakeTitleMusic(double seconds) {
  return Play({{-12, -9, -5}, {0, 3, 7, 12, 10, 7, 3, 5, 8, 12, 15, 12, 8, 7, 3, 2}, 0.25, 6.0}, seconds);
}

std::vector<uint8_t> MakeHarbourMusic(double seconds) {
  return Play({{-14, -10, -7}, {2, 5, 9, 5, 7, 10, 14, 10, 9, 5, 2, 0}, 0.4, 4.0}, seconds);
}

std::vector<uint8_t> MakeMemoryMusic(double seconds) {
  return Play({{-9, -5, -2}, {12, 7, 3, 7, 10, 7, 3, 0}, 0.5, 3.0}, seconds);
}

std::vector<uint8_t> MakeEndingMusic(double seconds) {
  return Play({{-17, -13, -10, -5}, {7, 5, 3, 0, 3, 5, 7, 10, 12, 10, 7, 5, 3, 2, 0, -2}, 0.6, 2.0}, seconds);
}

std::vector<uint8_t> MakeStaffMusic(double seconds) {
  return Play({{-12, -8, -5}, {0, 4, 7, 11, 12, 11, 7, 4, 5, 9, 12, 9, 7, 4, 2, -1}, 0.45, 2.5}, seconds);
}

std::vector<uint8_t> MakeRoomTrack(int track, double seconds) {
  // A chord of the scale moved by the track number, a melody walking its notes in a
  // pattern of its own, and a pace and pluck between the three themes'.
  static constexpr int kScale[] = {0, 2, 3, 5, 7, 8, 10, 12, 14, 15};
  const int root = -14 + (track * 5) % 12;
  Tune tune{{root, root + 3 + track % 2, root + 7}, {}, 0.25 + 0.05 * (track % 4), 3.0 + track % 4};
  for (int i = 0; i < 8; ++i) tune.melody.push_back(root + 12 + kScale[(i * (track % 3 + 2) + track) % 10]);
  return Play(tune, seconds);
}

std::vector<uint8_t> MakeVoiceLine(double seconds, double pitchHz) {
  // A voice-like warble: a pitched buzz whose loudness rises and falls by syllables.
  constexpr long kVoiceRate = 22050;
  const size_t n = static_cast<size_t>(seconds * kVoiceRate);
  std::vector<int16_t> pcm(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kVoiceRate;
    phase += kTwoPi * pitchHz * (1.0 + 0.08 * std::sin(kTwoPi * 1.3 * t)) / kVoiceRate;
    const double syllable = std::max(0.0, std::sin(kTwoPi * 3.2 * t));
    const double v = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
    pcm[i] = static_cast<int16_t>(0.3 * syllable * v * 30000 / 1.75);
  }
  return oggwriter::EncodeOggVorbis(pcm, 1, kVoiceRate, 0.2f);
}

std::vector<uint8_t> MakeHorn() {
  // A ship's horn far away: two low notes that swell and fade.
  const size_t n = static_cast<size_t>(2.5 * kRate);
  std::vector<double> l(n), r(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.4) * std::min(1.0, (2.5 - t) / 0.8);
    const double v = 0.3 * env * (std::sin(kTwoPi * 110 * t) + 0.6 * std::sin(kTwoPi * 165 * t));
    l[i] = v * 0.8;
    r[i] = v;
  }
  return Encode(l, r);
}

std::vector<uint8_t> MakeWaves(double seconds) {
  // Noise that rises and falls like waves on the shore; loops without a seam, as its
  // swell repeats a whole number of times.
  const size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<double> l(n), r(n);
  uint32_t seed = 12345;
  double lowL = 0, lowR = 0;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double a = (seed >> 8) / double(1 << 24) - 0.5;
    seed = seed * 1664525u + 1013904223u;
    const double b = (seed >> 8) / double(1 << 24) - 0.5;
    lowL += 0.05 * (a - lowL);
    lowR += 0.05 * (b - lowR);
    const double swell = 0.5 - 0.5 * std::cos(kTwoPi * 2.0 * i / n);
    l[i] = 1.6 * swell * lowL;
    r[i] = 1.6 * swell * lowR;
  }
  return Encode(l, r);
}

std::vector<uint8_t> MakeSelectClick() { return Blip(880, 1320, 0.12); }
std::vector<uint8_t> MakeBackClick() { return Blip(660, 330, 0.16); }
