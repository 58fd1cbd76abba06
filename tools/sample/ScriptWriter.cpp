/*
 * Appends records to one buffer in call order, words lowest byte first, and complements only the
 * copy that Stored returns.
 */
#include "tools/sample/ScriptWriter.h"

#include <stdexcept>

void ScriptWriter::Command(uint8_t scrNo, uint8_t b2, uint8_t b3, const std::vector<uint32_t>& words) {
  bytes_.push_back(scrNo);
  // Fits its byte up to 62 words, which give 252.
  bytes_.push_back(static_cast<uint8_t>(4 + 4 * words.size()));
  bytes_.push_back(b2);
  bytes_.push_back(b3);
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

void ScriptWriter::Text(const std::string& sjis) {
  if (sjis.size() > 255) throw std::length_error("a text command holds at most 255 bytes");
  // The size byte stays 4, as the string isn't counted in it.
  Command(0, 0, static_cast<uint8_t>(sjis.size()));
  bytes_.insert(bytes_.end(), sjis.begin(), sjis.end());
}

std::vector<uint8_t> ScriptWriter::Stored() const {
  std::vector<uint8_t> out(bytes_);
  for (auto& b : out) b = static_cast<uint8_t>(~b);
  return out;
}
