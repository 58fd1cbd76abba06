#pragma once
// Writes MPEG program streams (".mpg") for the tests and the sample game: MPEG-1 pictures
// and MP2 sound from FFmpeg's own encoders.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace moviewriter {

struct MovieSpec {
  int width = 320;
  int height = 240;
  int framesPerSecond = 25;
  int frames = 50;
  int bitRate = 1500000;  // of the pictures, bits a second
  // Draws picture n into width x height 0x00RRGGBB pixels, row by row.
  std::function<void(int n, std::span<uint32_t> pixels)> drawPicture;
  // Fills interleaved 44100 Hz stereo samples from the given sample frame on; empty: a
  // movie without sound. Sound lasts as long as the pictures.
  std::function<void(int64_t firstFrame, std::span<int16_t> samples)> makeSound;
};

// The file's bytes; empty on an encoder error.
std::vector<uint8_t> EncodeMpeg(const MovieSpec& spec);

// A picture of one colour; a sound of one tone at the given loudness (0 to 32767).
std::function<void(int, std::span<uint32_t>)> PlainPicture(uint32_t colour);
std::function<void(int64_t, std::span<int16_t>)> Tone(double hz, int16_t amplitude);

}  // namespace moviewriter
