/*
 * Computes the opening movie from formulas and hands it to the MPEG encoder. MakeSampleMovie fills
 * a MovieSpec with the size, the length and two callbacks, one painting picture n and one filling
 * sound from a given sample on. Each callback works from its index alone, so nothing carries over
 * between calls.
 */
#include "tools/sample/SampleMovie.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/movie/MovieWriter.h"

namespace {

constexpr int kPalette = 1024;
// Turns sample numbers into seconds, so it must equal the rate the encoder uses, or pitch and fade
// would shift.
constexpr int kSoundRate = 44100;

// A loop of soft colours; the second program's leans to blue and green.
std::array<uint32_t, kPalette> Palette(Program program) {
  const double lean = program == Program::First ? 0.0 : 2.1;
  std::array<uint32_t, kPalette> palette{};
  for (int i = 0; i < kPalette; ++i) {
    const double a = 2 * std::numbers::pi * i / kPalette + lean;
    auto channel = [a](double offset) {
      // The result stays within 30 to 210, so each channel fits its byte when shifted into place.
      return static_cast<uint32_t>(std::lround(120 + 90 * std::sin(a + offset)));
    };
    palette[i] = channel(0) << 16 | channel(2.1) << 8 | channel(4.2);
  }
  return palette;
}

}  // namespace

std::vector<uint8_t> MakeSampleMovie(Program program) {
  moviewriter::MovieSpec spec;
  spec.width = kSampleMovieWidth;
  spec.height = kSampleMovieHeight;
  spec.frames = kSampleMovieFrames;
  spec.bitRate = 1200000;
  const std::array<uint32_t, kPalette> palette = Palette(program);
  // The palette is held by reference and must outlive the encoding, which ends before this
  // function returns.
  spec.drawPicture = [&palette](int n, std::span<uint32_t> pixels) {
    // The bands drift diagonally; the disc crosses from left to right.
    const double t = static_cast<double>(n) / kSampleMovieFrames;
    // The disc has a radius of 50, so at a width of 640 it starts hidden at -60 and is past the
    // right edge at 692.4 in picture 99.
    const double cx = -60 + t * (kSampleMovieWidth + 120);
    const double cy = kSampleMovieHeight / 2.0 + 80 * std::sin(2 * std::numbers::pi * t);
    for (int y = 0; y < kSampleMovieHeight; ++y) {
      uint32_t* row = pixels.data() + static_cast<size_t>(y) * kSampleMovieWidth;
      for (int x = 0; x < kSampleMovieWidth; ++x) {
        uint32_t colour = palette[static_cast<size_t>(x + 2 * y + 12 * n) % kPalette];
        const double dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy < 50.0 * 50.0) colour = 0xF4F0E0;
        row[x] = colour;
      }
    }
  };
  // A soft A, faded in and out.
  const double seconds = static_cast<double>(kSampleMovieFrames) / spec.framesPerSecond;
  spec.makeSound = [seconds](int64_t first, std::span<int16_t> samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
      const double t = static_cast<double>(first + static_cast<int64_t>(i / 2)) / kSoundRate;
      // Half a second each way: at 0.25 s the factor is 0.5. The clamp keeps samples past the end
      // silent.
      const double fade = std::clamp(std::min(t, seconds - t) / 0.5, 0.0, 1.0);
      const double v = fade * (0.25 * std::sin(2 * std::numbers::pi * 440 * t) +
                               0.08 * std::sin(2 * std::numbers::pi * 660 * t));
      // Left and right get the same value. The peak is at most 0.33 of full scale, so it cannot
      // overflow 16 bits.
      samples[i] = samples[i + 1] = static_cast<int16_t>(std::lround(v * 32767));
    }
  };
  return moviewriter::EncodeMpeg(spec);
}
