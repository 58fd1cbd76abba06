/*
 * Takes one second of the left channel through a Fourier transform and reads the tone's level, its
 * ratio to all other power and the strongest other bin from the spectrum. With 44,100 samples at
 * 44,100 Hz, bin k is k hertz, so the rounded frequency serves directly as an index. ToneSecond
 * makes a test signal.
 */
#include "ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {
using Complex = std::complex<double>;

// A mixed-radix transform for any length (44,100 = 2^2 3^2 5^2 7^2).
void Transform(std::vector<Complex>& a) {
  const size_t n = a.size();
  if (n <= 1) return;
  // The smallest divisor above 1 is prime; a prime n gives p = n and m = 1, a plain direct sum.
  size_t p = 2;
  while (n % p != 0) ++p;
  const size_t m = n / p;
  std::vector<std::vector<Complex>> parts(p, std::vector<Complex>(m));
  for (size_t i = 0; i < n; ++i) parts[i % p][i / p] = a[i];
  for (auto& part : parts) Transform(part);
  // Each part's spectrum repeats every m bins, hence k % m.
  for (size_t k = 0; k < n; ++k) {
    Complex sum = 0;
    for (size_t r = 0; r < p; ++r)
      sum += parts[r][k % m] * std::polar(1.0, -2.0 * M_PI * static_cast<double>(r * k % n) / static_cast<double>(n));
    a[k] = sum;
  }
}
}  // namespace

ToneFigures AnalyseTone(std::span<const int16_t> stereo, size_t from, double hz, double sourcePeak) {
  constexpr size_t kN = 44100;
  std::vector<Complex> a(kN);
  for (size_t i = 0; i < kN; ++i) a[i] = stereo[(from + i) * 2];
  Transform(a);
  const auto tone = static_cast<size_t>(std::lround(hz));
  double total = 0, worst = 0;
  size_t worstAt = 0;
  // Real input mirrors the bins above kN / 2, so the lower half is enough.
  for (size_t k = 0; k <= kN / 2; ++k) {
    const double p = std::norm(a[k]);
    total += p;
    if (k != tone && p > worst) {
      worst = p;
      worstAt = k;
    }
  }
  const double tonePower = std::norm(a[tone]);
  ToneFigures f;
  // A sine of peak A gives a bin of magnitude A * kN / 2, so a tone at sourcePeak reads 0 dB.
  f.levelDb = 20 * std::log10(std::abs(a[tone]) * 2.0 / kN / sourcePeak);
  f.snrDb = 10 * std::log10(tonePower / std::max(total - tonePower, 1e-30));
  f.worstDbc = 10 * std::log10(std::max(worst, 1e-30) / tonePower);
  f.worstHz = static_cast<double>(worstAt);
  return f;
}

std::vector<int16_t> ToneSecond(uint32_t rate, uint16_t channels, double hz, double peak) {
  std::vector<int16_t> s(static_cast<size_t>(rate) * channels);
  for (uint32_t j = 0; j < rate; ++j) {
    const auto v = static_cast<int16_t>(std::lround(peak * std::sin(2.0 * M_PI * hz * j / rate)));
    for (uint16_t c = 0; c < channels; ++c) s[static_cast<size_t>(j) * channels + c] = v;
  }
  return s;
}
