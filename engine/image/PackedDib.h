#pragma once
// A packed device-independent bitmap as the BMP reader hands it to the converter: a
// 40-byte info header, a full colour table, then the rows bottom-up, each padded to a
// multiple of 4 bytes. Owned by whoever holds the pointer; FromDib always consumes it.
#include <cstdint>
#include <memory>
#include <vector>

struct PackedDib {
  std::vector<uint8_t> bytes;
};

using DibHandle = std::unique_ptr<PackedDib>;
