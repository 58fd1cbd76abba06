#pragma once
// A data file read whole into memory through OpenDataFile, its decoding stages run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileReader.h"
#include "engine/files/OpenDataFile.h"
#include "engine/files/PackEntry.h"

// Results of MemoryFile::Load.
inline constexpr int kLoadOk = 0;
inline constexpr int kLoadEmptyName = -1;
inline constexpr int kLoadNotFound = 1;
inline constexpr int kLoadBadSize = 2;     // unpacked size 0xFFFFFFFF, or sizes that cannot fit
inline constexpr int kLoadNoMemory = 3;
inline constexpr int kLoadReadFailed = 4;  // also a damaged staged entry
inline constexpr int kLoadCloseFailed = 5;

class MemoryFile : public FileReader {
 public:
  MemoryFile() = default;
  ~MemoryFile() override;
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int Open(const std::string& name) override;
  int Load(const std::string& name);
  std::string GetName() override;
  std::string GetFileName() override;
  std::string GetExtension() override;
  // The data, followed by one zero byte so a text file is terminated; null when empty.
  uint8_t* GetData() override;
  uint32_t GetSize() override;
  void Close() override;
  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  // origin 0 start, 1 current, 2 (a negative offset from the current position).
  uint32_t Seek(int32_t offset, uint32_t origin) override;

 private:
  std::vector<uint8_t> data_;  // size_ bytes and a zero, or empty
  uint32_t size_ = 0;
  uint32_t position_ = 0;
  std::string name_;
};
