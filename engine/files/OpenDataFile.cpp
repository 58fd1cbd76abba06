#include "engine/files/OpenDataFile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/files/LittleEndian.h"
#include "engine/files/PathHelpers.h"

namespace {

// The directory is read this many records at a time: one read for any archive a game
// has, and a bounded block for one whose count names millions.
constexpr size_t kDirectoryChunk = 1u << 15;

// Whether a directory record names rel (upper case): its name up to its zero, never past
// its 32 bytes, upper-cased as MakeUpper does (the byte after a lead byte stays).
bool NamesEntry(const uint8_t* record, const std::string& rel) {
  const size_t length = rel.size();
  if (length > sizeof(PackEntry::name) || (length < sizeof(PackEntry::name) && record[length] != 0)) return false;
  for (size_t i = 0; i < length; ++i) {
    uint8_t c = record[i];
    if (platform::IsPathLeadByte(c) && i + 1 < length) {
      if (c != static_cast<uint8_t>(rel[i]) || record[i + 1] != static_cast<uint8_t>(rel[i + 1])) return false;
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (c != static_cast<uint8_t>(rel[i])) return false;
  }
  return true;
}

enum class Search { kFound, kPassOver };

// Looks for rel in an open archive; on kFound the file stands at the entry's data.
Search SearchArchive(platform::ReadFile& file, const std::string& rel, bool& magicSeen, PackEntry* out) {
  uint8_t header[kPackHeaderSize];
  if (!file.ReadExact(header, 8)) return Search::kPassOver;
  if (std::memcmp(header, kPackMagic, 8) == 0) {
    magicSeen = true;
  } else if (!magicSeen) {
    return Search::kPassOver;
  }
  if (!file.ReadExact(header + 8, 8)) return Search::kPassOver;
  const int32_t count = static_cast<int32_t>(LoadLittleEndian32(header + offsetof(PackHeader, count)));
  if (count < 1) return Search::kPassOver;
  // A directory cannot hold more records than the file has room for: those past its end
  // were never found, so the count is cut to the room.
  const int64_t size = file.Size();
  if (size < static_cast<int64_t>(kPackHeaderSize)) return Search::kPassOver;
  const uint64_t room = static_cast<uint64_t>(size - kPackHeaderSize) / sizeof(PackEntry);
  uint64_t left = std::min<uint64_t>(static_cast<uint64_t>(count), room);
  std::vector<uint8_t> records;
  while (left > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kDirectoryChunk));
    records.resize(n * sizeof(PackEntry));
    if (!file.ReadExact(records.data(), records.size())) return Search::kPassOver;
    left -= n;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* record = records.data() + i * sizeof(PackEntry);
      if (!NamesEntry(record, rel)) continue;
      out->offset = LoadLittleEndian32(record + offsetof(PackEntry, offset));
      out->flags = LoadLittleEndian32(record + offsetof(PackEntry, flags));
      out->unpackedSize = LoadLittleEndian32(record + offsetof(PackEntry, unpackedSize));
      out->storedSize = LoadLittleEndian32(record + offsetof(PackEntry, storedSize));
      if (file.Seek(out->offset, 0) != static_cast<int64_t>(out->offset)) return Search::kPassOver;
      return Search::kFound;
    }
  }
  return Search::kPassOver;
}

}  // namespace

std::unique_ptr<platform::ReadFile> OpenDataFile(const std::string& path, PackEntry* out) {
  if (path.empty()) return nullptr;
  const std::string full = MakeFullPath(path);
  if (auto loose = platform::OpenForRead(full)) {
    const int64_t size = loose->Size();
    if (size >= 0 && size <= 0xFFFFFFFE) {
      out->offset = 0;
      out->unpackedSize = out->storedSize = static_cast<uint32_t>(size);
      return loose;
    }
  }
  std::string dir = full;
  bool magicSeen = false;
  for (;;) {
    CutToParentDir(dir);
    // A name without a folder part has no archive around it (a lone lead byte at its
    // end can swallow the separator the cut adds).
    if (dir.size() >= full.size()) return nullptr;
    std::string above = dir;
    if (CutToParentDir(above) != 0) return nullptr;
    const std::string rel = full.substr(dir.size());
    std::string archive = dir;
    archive.back() = '.';
    archive += "dat";
    auto file = platform::OpenForRead(archive);
    if (!file) continue;
    PackEntry found{};
    if (SearchArchive(*file, rel, magicSeen, &found) == Search::kFound) {
      out->offset = found.offset;
      out->flags = found.flags;
      out->unpackedSize = found.unpackedSize;
      out->storedSize = found.storedSize;
      return file;
    }
  }
}
