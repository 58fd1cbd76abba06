/*
 * Collects entries in memory and lays them out as one archive: header, directory of fixed-size
 * records, then the stored bytes back to back in the order of adding. Add encodes its data through
 * EncodeStages, while AddRaw takes bytes and sizes as given; Build reads the collected entries
 * without changing them, so it can be called again after more are added.
 */
#include "tools/pack/PackWriter.h"

#include <cstddef>
#include <cstring>

#include "engine/files/LittleEndian.h"
#include "engine/files/PackEntry.h"
#include "tools/pack/StageEncoders.h"

bool PackWriter::Add(const std::string& name, std::span<const uint8_t> data, uint32_t flags) {
  if (name.empty() || name.size() > 31) return false;
  auto stored = EncodeStages(flags, data);
  if (!stored) return false;
  // Keeps the size before encoding as unpackedSize. Names are not compared, so adding one twice
  // makes two records.
  entries_.push_back({name, std::move(*stored), flags, static_cast<uint32_t>(data.size()), std::nullopt});
  return true;
}

void PackWriter::AddRaw(const std::string& name, std::vector<uint8_t> stored, uint32_t flags, uint32_t unpackedSize,
                        std::optional<uint32_t> storedSize) {
  entries_.push_back({name.substr(0, 32), std::move(stored), flags, unpackedSize, storedSize});
}

std::vector<uint8_t> PackWriter::Build() const {
  const size_t directory = kPackHeaderSize + sizeof(PackEntry) * entries_.size();
  size_t total = directory;
  for (const Entry& e : entries_) total += e.stored.size();
  // The zero fill also pads each name, which is copied without a terminator.
  std::vector<uint8_t> out(total, 0);
  std::memcpy(out.data(), kPackMagic, 8);
  StoreLittleEndian32(out.data() + offsetof(PackHeader, count), static_cast<uint32_t>(entries_.size()));
  // Offsets count from the start of the archive. With stored sizes 10 and 6, the second entry lies
  // at directory + 10 and the archive ends at directory + 16.
  size_t offset = directory;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    uint8_t* record = out.data() + kPackHeaderSize + sizeof(PackEntry) * i;
    std::memcpy(record, e.name.data(), e.name.size());
    StoreLittleEndian32(record + offsetof(PackEntry, offset), static_cast<uint32_t>(offset));
    StoreLittleEndian32(record + offsetof(PackEntry, flags), e.flags);
    StoreLittleEndian32(record + offsetof(PackEntry, unpackedSize), e.unpackedSize);
    // A given storedSize changes this field alone; the bytes copied and the next offset still
    // follow the real size.
    StoreLittleEndian32(record + offsetof(PackEntry, storedSize), e.storedSize.value_or(static_cast<uint32_t>(e.stored.size())));
    std::memcpy(out.data() + offset, e.stored.data(), e.stored.size());
    offset += e.stored.size();
  }
  return out;
}
