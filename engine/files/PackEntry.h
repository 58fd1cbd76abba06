#pragma once
// One directory record of a "PACKDAT." archive, also what OpenDataFile reports.
#include <cstddef>
#include <cstdint>

struct PackEntry {
  char name[32];           // relative path, zero-terminated, '\' separators
  uint32_t offset;         // of the data from the start of the archive
  uint32_t flags;          // PackFlags: decoding stages (0 = stored)
  uint32_t unpackedSize;   // after every stage
  uint32_t storedSize;     // in the archive
};
static_assert(sizeof(PackEntry) == 48);
static_assert(offsetof(PackEntry, name) == 0);
static_assert(offsetof(PackEntry, offset) == 32);
static_assert(offsetof(PackEntry, flags) == 36);
static_assert(offsetof(PackEntry, unpackedSize) == 40);
static_assert(offsetof(PackEntry, storedSize) == 44);

// The archive header in front of the directory (little-endian numbers).
struct PackHeader {
  char magic[8];  // "PACKDAT.", no terminator
  uint32_t unused;
  int32_t count;  // entries in the directory
};
static_assert(sizeof(PackHeader) == 16);
static_assert(offsetof(PackHeader, magic) == 0);
static_assert(offsetof(PackHeader, unused) == 8);
static_assert(offsetof(PackHeader, count) == 12);

inline constexpr char kPackMagic[8] = {'P', 'A', 'C', 'K', 'D', 'A', 'T', '.'};
inline constexpr uint32_t kPackHeaderSize = sizeof(PackHeader);
