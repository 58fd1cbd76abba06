#pragma once
// Writes story scripts: command records with their strings, stored complemented.
#include <cstdint>
#include <string>
#include <vector>

class ScriptWriter {
 public:
  // One record: ScrNo, the operand bytes and words; the size byte is 4 + 4 x words.
  void Command(uint8_t scrNo, uint8_t b2, uint8_t b3, const std::vector<uint32_t>& words = {});
  // The text command: b3 holds the Shift-JIS string's length, the string follows.
  void Text(const std::string& sjis);
  void SetMessageId(uint32_t id) { Command(12, 0, 0, {id}); }
  void End() { Command(1, 0, 0); }

  // The plain command stream, and the file as stored (every byte complemented).
  const std::vector<uint8_t>& Plain() const { return bytes_; }
  std::vector<uint8_t> Stored() const;

 private:
  std::vector<uint8_t> bytes_;
};
