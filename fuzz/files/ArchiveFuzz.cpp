// The archive look-up and MemoryFile::Load over an arbitrary archive file in a temporary
// game folder: SUB.dat is searched for SUB\X.BMP and, from SUB\A\, for A\B.TXT.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/MemoryFile.h"
#include "platform/Files.h"

namespace {
std::filesystem::path game;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/ostrel-archive-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  game = pattern;
  platform::SetGameFolder(game);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(game, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::FILE* f = std::fopen((game / "SUB.dat").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  for (const char* name : {"sub\\x.bmp", "sub\\a\\b.txt"}) {
    MemoryFile file;
    if (file.Load(name) == kLoadOk) {
      uint8_t buffer[64];
      uint32_t got = 0;
      file.Read(buffer, sizeof buffer, &got);
      if (file.GetData()[file.GetSize()] != 0) std::abort();
    }
  }
  return 0;
}
