#include "engine/files/OpenDataFile.h"

#include <cstddef>
#include <cstring>

#include "engine/files/LittleEndian.h"
#include "engine/files/PathHelpers.h"

namespace {

// The upper-cased name of a directory record: up to its zero, never past its 32 bytes.
std::string EntryName(const uint8_t* record) {
  size_t length = 0;
  while (length < sizeof(PackEntry::name) && record[length] != 0) ++length;
  std::string name(reinterpret_cast<const char*>(record), length);
  MakeUpper(name);
  return name;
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
  uint8_t record[sizeof(PackEntry)];
  for (int32_t i = 0; i < count; ++i) {
    if (!file.ReadExact(record, sizeof record)) return Search::kPassOver;
    if (EntryName(record) != rel) continue;
    out->offset = LoadLittleEndian32(record + offsetof(PackEntry, offset));
    out->flags = LoadLittleEndian32(record + offsetof(PackEntry, flags));
    out->unpackedSize = LoadLittleEndian32(record + offsetof(PackEntry, unpackedSize));
    out->storedSize = LoadLittleEndian32(record + offsetof(PackEntry, storedSize));
    if (file.Seek(out->offset, 0) != static_cast<int64_t>(out->offset)) return Search::kPassOver;
    return Search::kFound;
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
