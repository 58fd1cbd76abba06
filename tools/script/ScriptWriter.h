#pragma once
// Writes story scripts for tests, fuzz seeds, benchmarks and the sample game: each record
// with the size its command's operands need and its string's length in the field its
// command keeps it in, jump targets given as labels and resolved to offsets, and the file
// as stored, every byte complemented. A writer for one program refuses the numbers that
// program has no command for; Raw writes anything.
#include <array>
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
  // The stage: frames, characters (x their centre, y their top), colours, copies.
  void LoadImage(int8_t frame, std::string_view name) { Command(15, static_cast<uint8_t>(frame), 0, {}, name); }
  void ClearChars() { Command(17); }
  void LoadCharImage(int8_t frame, std::string_view name) { Command(18, static_cast<uint8_t>(frame), 0, {}, name); }
  void PlaceChar(int8_t frame, uint8_t face, int16_t x, int16_t y) {
    Command(19, static_cast<uint8_t>(frame), face, {Pair(x, y)});
  }
  void Fill(uint8_t frame, uint32_t rgb) { Command(22, frame, 0, {rgb}); }
  void Tint(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    Command(23, 0, 0, {uint32_t{a} | uint32_t{r} << 8 | uint32_t{g} << 16 | uint32_t{b} << 24});
  }
  void CopyRect(uint8_t to, int16_t x, int16_t y, uint8_t from, int16_t sx, int16_t sy, int16_t w, int16_t h) {
    Command(25, to, 0, {Pair(x, y), uint32_t{from}, Pair(sx, sy), Pair(w, h)});
  }
  void CreateFrame(uint8_t frame, uint16_t w, uint16_t h) { Command(26, frame, 0, {uint32_t{w} | uint32_t{h} << 16}); }
  void Gradient() { Command(45); }
  // Sounds; a loop plays until it is stopped or replaced.
  void PlayBgm(std::string_view name, bool loop) { Command(34, 0, loop, {}, name); }
  void StopBgm() { Command(35); }
  void FadeOutBgm(uint32_t ms) { Command(36, 0, 0, {ms}); }
  void FadeInBgm(uint32_t ms, std::string_view name) { Command(37, 0, 0, {ms}, name); }
  void DuckBgm() { Command(38); }
  void PlayVoice(std::string_view name, bool loop) { Command(39, 0, loop, {}, name); }
  void PlaySe(int8_t channel, std::string_view name, bool loop) {
    Command(40, static_cast<uint8_t>(channel), loop, {}, name);
  }
  void StopSe() { Command(41); }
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
  // The stage's own modes: a transition from the stage to the composed picture, a screen
  // effect, a pan over a frame wider than the screen, and the five sprites, whose eight
  // values are destination x, y, width, height and source x, y, width, height.
  void Transition(uint8_t effect, uint32_t ms) { Command(20, effect, 0, {ms}); }
  void ScreenEffect(uint8_t kind, uint32_t ms) { Command(21, kind, 0, {ms}); }
  void Pan(uint8_t frame, uint8_t easing, uint8_t draw, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint32_t ms) {
    Command(24, frame, easing, {uint32_t{draw}, Pair(x0, y0), Pair(x1, y1), ms});
  }
  using SpriteValues = std::array<int16_t, 8>;
  void LoadSprite(int8_t slot, std::string_view name) { Command(51, static_cast<uint8_t>(slot), 0, {}, name); }
  void SpriteMove(uint8_t slot, uint8_t easing, const SpriteValues& v, uint32_t ms) {
    Command(52, slot, easing, {Pair(v[0], v[1]), Pair(v[2], v[3]), Pair(v[4], v[5]), Pair(v[6], v[7]), ms});
  }
  void SpriteInit(uint8_t slot, const SpriteValues& v, uint32_t level) {
    Command(53, slot, 0, {Pair(v[0], v[1]), Pair(v[2], v[3]), Pair(v[4], v[5]), Pair(v[6], v[7]), level});
  }
  void SpriteFade(uint8_t slot, uint8_t direction, uint32_t ms) { Command(54, slot, direction, {ms}); }
  void SpriteRun(uint8_t slot) { Command(55, slot); }
  void WaitClick() { Command(56); }
  void IfReplay(Label target) { Command(57, 0, 0, {target}); }
  void EndReplay() { Command(58); }

  // A coordinate pair x|y: x in the low half of the word, y in the high half.
  static uint32_t Pair(int16_t x, int16_t y) {
    return uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16;
  }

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
