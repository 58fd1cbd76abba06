#pragma once
// Little-endian words as the data files store them, read and written a byte at a time so
// that neither the machine's byte order nor alignment matters.
#include <cstdint>
#include <vector>

inline uint32_t LoadLittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void StoreLittleEndian32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void AppendLittleEndian16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void AppendLittleEndian32(std::vector<uint8_t>& out, uint32_t v) {
  AppendLittleEndian16(out, v & 0xFFFF);
  AppendLittleEndian16(out, v >> 16);
}
