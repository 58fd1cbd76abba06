// The first program in its real window, meeting the opening movie as a story does: a
// one-step stand-in for the story's set-mode command is the first mode and enters mode
// 24 at once. `movie_program --write-movie PATH` writes the movie the real-window check
// looks for: the left half teal, the right half orange, eight seconds.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/App.h"
#include "games/GameValues.h"
#include "games/RunProgram.h"
#include "tools/movie/MovieWriter.h"

namespace {

constexpr uint32_t kLeft = 0x20A0A0;
constexpr uint32_t kRight = 0xF08020;

int WriteMovie(const char* path) {
  moviewriter::MovieSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.frames = 200;
  spec.drawPicture = [](int, std::span<uint32_t> pixels) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 640 < 320 ? kLeft : kRight;
  };
  spec.makeSound = moviewriter::Tone(440, 6000);
  const std::vector<uint8_t> bytes = moviewriter::EncodeMpeg(spec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-movie") == 0) return WriteMovie(argv[2]);
  GameValues values = GameValuesOf(Program::First);
  values.ModeRegistrars.push_back(
      [](App& app) { app.Modes.RegisterStory(ModeCaution, [] { TheApp->AppMode = ModeMovie; }); });
  return RunProgram(values);
}
