// Writes the movie the real-window check looks for: the left half teal, the right half
// orange, eight seconds with a tone. usage: write_test_movie PATH
#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/movie/MovieWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
    return 2;
  }
  moviewriter::MovieSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.frames = 200;
  spec.drawPicture = [](int, std::span<uint32_t> pixels) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 640 < 320 ? 0x20A0A0u : 0xF08020u;
  };
  spec.makeSound = moviewriter::Tone(440, 6000);
  const std::vector<uint8_t> bytes = moviewriter::EncodeMpeg(spec);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good() ? 0 : 1;
}
