// Any bytes as "op.mpg": opened, decoded to its end, every picture drawn at the player's
// zoom and every block of sound handed over.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MoviePicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game folder the movie is read from, removed when the fuzzer ends.
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ostrel-fuzz-movie-" + std::to_string(::getpid()));
    Folder() {
      std::filesystem::create_directories(path);
      platform::SetGameFolder(path);
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  {
    std::ofstream out(folder.path / "op.mpg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto decoder = platform::MovieDecoder::Open("op.mpg");
  if (!decoder) return 0;
  platform::MoviePicture canvas(160, 120);
  for (int steps = 0; steps < 400; ++steps) {
    platform::MovieVideoFrame picture;
    platform::MovieAudioBlock sound;
    const auto got = decoder->Next(picture, sound);
    if (got == platform::MovieDecoder::Got::End) break;
    if (got == platform::MovieDecoder::Got::Video) canvas.Draw(*picture.frame, 125);
  }
  return 0;
}
