/*
 * Builds the test movies in memory with the movie writer and measures decoded output with
 * tolerances, because lossy encoding does not return the exact pixels and samples.
 */
#include "tests/movie/MovieFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/movie/MovieWriter.h"

namespace movietest {

std::vector<uint8_t> RedThenBlue(int frames, bool withSound, int width, int height) {
  moviewriter::MovieSpec spec;
  spec.width = width;
  spec.height = height;
  spec.frames = frames;
  // A little grain, new in every picture, so that the pictures fill the file the way a
  // real movie's do, rather than a few bytes of flat colour.
  spec.drawPicture = [frames](int n, std::span<uint32_t> pixels) {
    // Integer division: of 25 pictures, 12 are red and 13 blue.
    const uint32_t colour = n < frames / 2 ? kRed : kBlue;
    // Seeded by the picture number alone, so the grain differs between pictures but not between
    // runs.
    uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(n + 1);
    for (uint32_t& p : pixels) {
      seed = seed * 1664525u + 1013904223u;
      // Four bits give 0 to 15, shifted to -8 to 7. The clamp below keeps a sum from spilling into
      // the next channel.
      const int grain = static_cast<int>((seed >> 24) & 15) - 8;
      uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int c = std::clamp(static_cast<int>((colour >> shift) & 0xFF) + grain, 0, 255);
        out |= static_cast<uint32_t>(c) << shift;
      }
      p = out;
    }
  };
  if (withSound) spec.makeSound = moviewriter::Tone(440.0, 12000);
  return moviewriter::EncodeMpeg(spec);
}

// Each channel may be off by 24. Red and blue differ by 192 in two channels, so they cannot be
// confused.
bool NearColour(uint32_t shown, uint32_t wanted) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((shown >> shift) & 0xFF);
    const int b = static_cast<int>((wanted >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

double CrossingsPerSecond(std::span<const int16_t> stereo) {
  const size_t frames = stereo.size() / 2;
  if (frames < 2) return 0;
  int crossings = 0;
  for (size_t i = 1; i < frames; ++i)
    if (stereo[(i - 1) * 2] < 0 && stereo[i * 2] >= 0) ++crossings;
  // For example, 110 crossings in 11025 frames give 440 a second.
  return crossings * 44100.0 / static_cast<double>(frames);
}

double Loudness(std::span<const int16_t> stereo) {
  if (stereo.empty()) return 0;
  double sum = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) sum += std::abs(static_cast<double>(stereo[i]));
  return sum / static_cast<double>(stereo.size() / 2);
}

}  // namespace movietest
