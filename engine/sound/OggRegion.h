#pragma once
// The byte range of an Ogg Vorbis file inside the file behind a handle (the whole loose
// file, or one entry of a packed archive), and the decoder's callbacks over it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Files.h"

struct OggRegion {
  std::unique_ptr<platform::ReadFile> file;  // null while closed
  uint32_t base = 0;
  uint32_t size = 0;
  int64_t position = -1;  // the handle's position as the callbacks last left it; -1 unknown
};

// Always true: a missing file shows up when the decoder cannot read.
bool OpenPackedFile(OggRegion* out, const char* path);

size_t OggReadCallback(void* ptr, size_t size, size_t count, void* region);
int OggSeekCallback(void* region, int64_t offset, int whence);
int OggCloseCallback(void* region);
long OggTellCallback(void* region);
