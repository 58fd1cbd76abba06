/*
 * Loads a file into a local block, decodes it if its flags ask for that, and hands it to the
 * object only once everything has succeeded. Read and Seek then share position_, which never
 * exceeds size_. Loading again first drops the earlier data.
 */
#include "engine/files/MemoryFile.h"

#include <algorithm>
#include <new>

#include "engine/files/DecodeStages.h"
#include "engine/files/PathHelpers.h"

MemoryFile::~MemoryFile() { Close(); }

int MemoryFile::Open(const std::string& name) { return Load(name); }

int MemoryFile::Load(const std::string& name) {
  if (name.empty()) return kLoadEmptyName;
  Close();
  name_ = name;
  PackEntry entry{};
  auto file = OpenDataFile(name, &entry);
  if (!file) return kLoadNotFound;
  if (entry.unpackedSize == 0xFFFFFFFFu || entry.unpackedSize > kMaxDataSize || entry.storedSize > kMaxDataSize) {
    file->Close();
    return kLoadBadSize;
  }
  std::vector<uint8_t> block;
  try {
    // Large enough for both sizes: a stored size above the unpacked size is read whole
    // rather than past the block.
    block.assign(size_t{std::max(entry.unpackedSize, entry.storedSize)} + 1, 0);
  } catch (const std::bad_alloc&) {
    file->Close();
    return kLoadNoMemory;
  }
  if (!file->ReadExact(block.data(), entry.storedSize)) {
    file->Close();
    return kLoadReadFailed;
  }
  // Stored 10 and unpacked 6 keeps six bytes and a zero; stored 6 and unpacked 10 leaves four zero
  // bytes at the end of the data.
  if ((entry.flags & kPackStageMask) == 0) {
    block.resize(size_t{entry.unpackedSize} + 1);
    block[entry.unpackedSize] = 0;
  } else {
    // The stages take the block's length as their input length, so the spare byte must go:
    // DecodeInverseBwt reads its index from the last four bytes.
    block.resize(entry.storedSize);
    bool decoded = false;
    try {
      decoded = RunDecodeStages(entry.flags, block);
    } catch (const std::bad_alloc&) {
      file->Close();
      return kLoadNoMemory;
    }
    if (!decoded) {
      file->Close();
      return kLoadReadFailed;
    }
    block.push_back(0);
  }
  if (!file->Close()) {
    Close();
    return kLoadCloseFailed;
  }
  // Taken before the move empties block; the terminating zero is not counted.
  size_ = static_cast<uint32_t>(block.size() - 1);
  data_ = std::move(block);
  position_ = 0;
  return kLoadOk;
}

std::string MemoryFile::GetName() { return name_; }
std::string MemoryFile::GetFileName() { return FileNameOf(name_); }
std::string MemoryFile::GetExtension() { return ExtensionOf(name_); }
// A loaded file of length 0 still holds its terminator, so it yields a pointer, not null.
uint8_t* MemoryFile::GetData() { return data_.empty() ? nullptr : data_.data(); }
uint32_t MemoryFile::GetSize() { return size_; }

void MemoryFile::Close() {
  data_.clear();
  data_.shrink_to_fit();
  size_ = 0;
  position_ = 0;  // a later Read finds nothing rather than a stale position
  name_.clear();
}

bool MemoryFile::Read(void* buffer, uint32_t count, uint32_t* got) {
  if (buffer == nullptr) return false;
  // The difference cannot wrap because position_ stays within size_. With size 10 and position 8,
  // asking for 5 gives 2; at the end the call still succeeds with 0.
  const uint32_t n = std::min(count, size_ - position_);
  if (n > 0) std::copy_n(data_.data() + position_, n, static_cast<uint8_t*>(buffer));
  position_ += n;
  if (got != nullptr) *got = n;
  return true;
}

uint32_t MemoryFile::Seek(int32_t offset, uint32_t origin) {
  switch (origin) {
    case 0:
      // Offset 0 rewinds as well.
      if (offset >= 0) position_ = std::min(static_cast<uint32_t>(offset), size_);
      break;
    case 1:
      if (offset >= 0) {
        position_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{position_} + static_cast<uint32_t>(offset), size_));
      } else if (uint32_t{0} - static_cast<uint32_t>(offset) <= position_) {
        position_ -= uint32_t{0} - static_cast<uint32_t>(offset);
      }
      break;
    case 2:
      if (offset < 0 && uint32_t{0} - static_cast<uint32_t>(offset) <= position_)
        position_ -= uint32_t{0} - static_cast<uint32_t>(offset);
      break;
    default:
      break;
  }
  return position_;
}
