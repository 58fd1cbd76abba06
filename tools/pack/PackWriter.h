#pragma once
// Builds "PACKDAT." archives.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class PackWriter {
 public:
  // Encodes data with the stages flags select. False when the name does not fit the
  // 31 characters of a record or a stage cannot take the data.
  bool Add(const std::string& name, std::span<const uint8_t> data, uint32_t flags = 0);
  // An entry given as stored bytes and sizes exactly as they go into the directory
  // (for damaged archives in tests). The name is cut to 32 bytes without a terminator.
  void AddRaw(const std::string& name, std::vector<uint8_t> stored, uint32_t flags, uint32_t unpackedSize,
              std::optional<uint32_t> storedSize = std::nullopt);

  std::vector<uint8_t> Build() const;

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> stored;
    uint32_t flags;
    uint32_t unpackedSize;
    std::optional<uint32_t> storedSize;
  };
  std::vector<Entry> entries_;
};
