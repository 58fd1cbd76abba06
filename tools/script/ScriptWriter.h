#pragma once
// Writes story scripts for tests, fuzz seeds, benchmarks and the sample game: each record
// with the size its command's operands need and its string's length in the field its
// command keeps it in, jump targets given as labels and resolved to offsets, and the file
// as stored, every byte complemented. A writer for one program refuses the numbers that
// program has no command for; Raw writes anything.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Program.h"

class ScriptWriter {
 public:
  struct Label {
    int Id = -1;
  };
  // An operand word: a number, or the offset of a label.
  struct Word {
    Word(uint32_t value) : Value(value) {}  // NOLINT: numbers and labels mix in one list
    Word(int32_t value) : Value(static_cast<uint32_t>(value)) {}
    Word(Label label) : Target(label.Id) {}
    uint32_t Value = 0;
    int Target = -1;
  };

  // The program's commands are those of its command table.
  explicit ScriptWriter(Program program = Program::First);

  Label NewLabel();
  // The label's offset is where the next record starts.
  void Place(Label label);
  Label Here();
  uint32_t Offset() const { return static_cast<uint32_t>(bytes_.size()); }

  // One record of the program's command: as many words as the command reads (missing
  // ones are 0), then the string; the string's length goes where the command keeps it.
  void Command(uint8_t scrNo, uint8_t b2 = 0, uint8_t b3 = 0, std::initializer_list<Word> words = {},
               std::string_view string = {});
  // Bytes as they are, for records the interpreter must refuse.
  void Raw(std::initializer_list<uint8_t> bytes);
  void Raw(const std::vector<uint8_t>& bytes);

  // The commands by name.
  void Text(std::string_view sjis) { Command(0, 0, 0, {}, sjis); }
  void End() { Command(1); }
  void Chain(std::string_view script) { Command(2, 0, 0, {}, script); }
  void SetMode(uint8_t mode) { Command(3, mode); }
  void SetVar(uint16_t var, int32_t value) { Command(4, var & 0xFF, var >> 8, {value}); }
  void AddVar(uint16_t var, int32_t value) { Command(5, var & 0xFF, var >> 8, {value}); }
  // ScrNo 6 to 11: =, ≠, >, <, ≥, ≤.
  enum Compare : uint8_t { Equal = 6, NotEqual, Greater, Less, GreaterEqual, LessEqual };
  void If(Compare compare, uint32_t var, int32_t value, Label target) { Command(compare, 0, 0, {var, value, target}); }
  void SetMessageId(uint32_t id) { Command(12, 0, 0, {id}); }
  void Goto(Label target) { Command(13, 0, 0, {target}); }
  void Wait(uint32_t ms) { Command(14, 0, 0, {ms}); }
  void Select(uint8_t id) { Command(27, id); }
  void BeginChoices() { Command(28); }
  void AddChoice(std::string_view sjis, Label target) { Command(29, 0, 0, {target}, sjis); }
  void UnlockScene(uint8_t group, uint8_t scene) { Command(30, group, scene); }
  void SetRouteFlag(int8_t flag) { Command(33, static_cast<uint8_t>(flag)); }
  void SetDay(int8_t day) { Command(42, 0, static_cast<uint8_t>(day)); }
  void SetScriptFlag(uint8_t flag) { Command(43, 0, flag); }
  void ShowDay(uint8_t code) { Command(44, 0, code); }
  void IfRoutePoints(uint8_t counter, uint8_t threshold, Label target) {
    Command(46, 0, counter, {uint32_t{threshold}, target});
  }
  void IfRoutesDone(Label target) { Command(47, 0, 0, {target}); }
  void IfRoutesDoneAndPoints(Label target) { Command(48, 0, 0, {target}); }
  void SetMark(uint8_t mark) { Command(49, mark); }
  void IfRouteFlag(int8_t flag, Label target) { Command(50, static_cast<uint8_t>(flag), 0, {target}); }
  void WaitClick() { Command(56); }
  void IfReplay(Label target) { Command(57, 0, 0, {target}); }
  void EndReplay() { Command(58); }

  // The decoded command stream with every label resolved (an unplaced label throws),
  // and the file as stored.
  std::vector<uint8_t> Plain() const;
  std::vector<uint8_t> Stored() const;

 private:
  struct Fixup {
    size_t At;
    int Label;
  };
  int commandCount_;
  std::vector<uint8_t> bytes_;
  std::vector<int64_t> labels_;  // offset of each label, -1 until placed
  std::vector<Fixup> fixups_;
};

// Every byte complemented: a script file as stored from its commands, and back.
std::vector<uint8_t> ComplementBytes(std::vector<uint8_t> bytes);
