/*
 * Builds a script as one growing byte buffer, checking each command against its shape and the
 * program's command count before anything is written. Jumps may name labels whose place isn't
 * known yet, so Command only records where such an operand lies. Plain fills in the offsets on a
 * copy, and Stored complements that copy.
 */
#include "tools/script/ScriptWriter.h"

#include <stdexcept>

#include "engine/files/LittleEndian.h"
#include "scenario/ScenarioValues.h"
#include "scenario/script/CommandTable.h"
#include "scenario/script/ScriptCommand.h"

std::vector<uint8_t> ComplementBytes(std::vector<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
  return bytes;
}

ScriptWriter::ScriptWriter(Program program) : commandCount_(ScenarioValuesOf(program).Commands->Count) {}

ScriptWriter::Label ScriptWriter::NewLabel() {
  // -1 marks a label not yet placed, since 0 is a valid offset.
  labels_.push_back(-1);
  return Label{static_cast<int>(labels_.size() - 1)};
}

void ScriptWriter::Place(Label label) {
  if (label.Id < 0 || static_cast<size_t>(label.Id) >= labels_.size()) throw std::invalid_argument("no such label");
  if (labels_[label.Id] >= 0) throw std::logic_error("a label is placed once");
  labels_[label.Id] = static_cast<int64_t>(bytes_.size());
}

ScriptWriter::Label ScriptWriter::Here() {
  Label label = NewLabel();
  Place(label);
  return label;
}

void ScriptWriter::Command(uint8_t scrNo, uint8_t b2, uint8_t b3, std::initializer_list<Word> words,
                           std::string_view string) {
  const CommandShape shape = ShapeOf(scrNo);
  if (!shape.Exists || scrNo >= commandCount_) throw std::invalid_argument("not a command of this program");
  if (words.size() > shape.Words) throw std::invalid_argument("more operands than the command reads");
  if (string.size() > 255) throw std::length_error("a string holds at most 255 bytes");
  if (shape.Length == StringLength::None && !string.empty()) throw std::invalid_argument("the command has no string");

  const size_t start = bytes_.size();
  bytes_.insert(bytes_.end(), {scrNo, static_cast<uint8_t>(kCommandHeaderBytes + 4 * shape.Words), b2, b3});
  // Operands left out stay zero, because the record takes the shape's full size: one word given of
  // three leaves eight zero bytes.
  bytes_.resize(start + kCommandHeaderBytes + 4 * shape.Words, 0);
  size_t at = start + kCommandHeaderBytes;
  for (const Word& w : words) {
    // Kept as an offset, not a pointer, because the buffer may move as it grows.
    if (w.Target >= 0) fixups_.push_back({at, w.Target});
    StoreLittleEndian32(bytes_.data() + at, w.Value);
    at += 4;
  }
  const auto n = static_cast<uint8_t>(string.size());
  // Written after the operands, so the length replaces whatever they put in that byte.
  switch (shape.Length) {
    case StringLength::None: break;
    case StringLength::B3: bytes_[start + 3] = n; break;
    case StringLength::B2: bytes_[start + 2] = n; break;
    case StringLength::D1Top: bytes_[start + 7] = n; break;
    case StringLength::D2Low: bytes_[start + 8] = n; break;
  }
  bytes_.insert(bytes_.end(), string.begin(), string.end());
}

void ScriptWriter::Raw(std::initializer_list<uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes); }
void ScriptWriter::Raw(const std::vector<uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

std::vector<uint8_t> ScriptWriter::Plain() const {
  std::vector<uint8_t> out(bytes_);
  for (const Fixup& f : fixups_) {
    const int64_t offset = labels_[f.Label];
    // Only a label that some jump uses must be placed by now; offsets count from the start of the
    // stream, Raw bytes included.
    if (offset < 0) throw std::logic_error("a jump to a label never placed");
    StoreLittleEndian32(out.data() + f.At, static_cast<uint32_t>(offset));
  }
  return out;
}

std::vector<uint8_t> ScriptWriter::Stored() const { return ComplementBytes(Plain()); }
