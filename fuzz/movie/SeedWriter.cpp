// Writes a starting corpus for the movie fuzzer: small movies with and without sound.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/movie/MovieWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  int n = 0;
  for (bool sound : {true, false}) {
    moviewriter::MovieSpec spec;
    spec.width = 48;
    spec.height = 32;
    spec.frames = 6;
    spec.bitRate = 200000;
    spec.drawPicture = [](int i, std::span<uint32_t> pixels) {
      // The colour depends on the position plus 40 per frame, so each picture differs from the one
      // before: pixel 0 is 0 in frame 0 and 40 * 0x010305 = 0x2878C8 in frame 1.
      for (size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<uint32_t>((p * 7 + i * 40) * 0x010305);
    };
    if (sound) spec.makeSound = moviewriter::Tone(440, 8000);
    const auto bytes = moviewriter::EncodeMpeg(spec);
    // Stopping before the file is opened leaves no empty seed behind.
    if (bytes.empty()) return 1;
    std::ofstream out(std::string(argv[1]) + "/movie" + std::to_string(n++) + ".mpg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}
