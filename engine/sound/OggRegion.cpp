/*
 * Lets the decoder treat a byte range of a larger file as a whole file. OpenPackedFile fills in
 * the range, and the callbacks translate between offsets in the stream and positions in the handle
 * by adding or subtracting base. They share the cached position, which each of them must leave
 * correct or set to -1.
 */
#include "engine/sound/OggRegion.h"

#include <algorithm>
#include <cstdio>

#include "engine/files/OpenDataFile.h"
#include "engine/files/PackEntry.h"

bool OpenPackedFile(OggRegion* out, const char* path) {
  PackEntry entry{};
  out->file = OpenDataFile(path ? path : "", &entry);
  out->base = out->file ? entry.offset : 0;
  out->size = out->file ? entry.unpackedSize : 0;
  return true;
}

size_t OggReadCallback(void* ptr, size_t size, size_t count, void* data) {
  auto* r = static_cast<OggRegion*>(data);
  if (!r->file || size == 0) return 0;
  // Reads stop at the region's end, so the decoder never sees the archive's next entry.
  // The position is kept here rather than asked of the system before every read.
  if (r->position < 0) r->position = r->file->Tell();
  const int64_t pos = r->position;
  const int64_t end = static_cast<int64_t>(r->base) + r->size;
  if (pos < 0 || pos >= end) return 0;
  // With base 1000, size 500 and position 1400, a request for 4096 bytes is cut to 100.
  const uint64_t want = std::min<uint64_t>(static_cast<uint64_t>(size) * count, static_cast<uint64_t>(end - pos));
  const int64_t got = r->file->Read(ptr, static_cast<size_t>(want));
  if (got < 0) {
    r->position = -1;  // where a failed read left the handle is not known
    return 0;
  }
  r->position = pos + got;
  // Counts whole items, as fread does, not bytes.
  return static_cast<size_t>(got) / size;
}

int OggSeekCallback(void* data, int64_t offset, int whence) {
  auto* r = static_cast<OggRegion*>(data);
  if (!r->file) return -1;
  int64_t target;
  switch (whence) {
    case SEEK_SET: target = static_cast<int64_t>(r->base) + offset; break;
    case SEEK_CUR: target = (r->position >= 0 ? r->position : r->file->Tell()) + offset; break;
    // Base 1000, size 500 and offset -100 give an absolute target of 1400.
    case SEEK_END: target = static_cast<int64_t>(r->base) + r->size + offset; break;
    default: return -1;
  }
  if (target < 0) return -1;
  r->position = r->file->Seek(target, 0);
  return r->position < 0 ? -1 : 0;
}

int OggCloseCallback(void* data) {
  auto* r = static_cast<OggRegion*>(data);
  // The result is taken before the handle is dropped; the fields then return to the closed state
  // whether or not closing worked.
  const bool ok = r->file && r->file->Close();
  r->file.reset();
  r->base = 0;
  r->size = 0;
  r->position = -1;
  return ok ? 0 : -1;
}

long OggTellCallback(void* data) {
  auto* r = static_cast<OggRegion*>(data);
  if (!r->file) return -1;
  if (r->position < 0) r->position = r->file->Tell();
  return r->position < 0 ? -1 : static_cast<long>(r->position - r->base);
}
