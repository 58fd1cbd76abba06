/*
 * Checks how one script record is read and how ScriptWriter builds such records. The reading tests
 * take bytes from the writer or spell them out by hand, then pass them to ReadScriptCommand with
 * an offset and the shape of a command number. A good record yields its operands, its string and
 * the offset of the next one; a bad one yields an empty result. The writer tests check label
 * offsets, the complemented stored form and the calls that must throw.
 */
#include "scenario/script/ScriptCommand.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "tools/script/ScriptWriter.h"

namespace {

// The span borrows the vector's bytes, so a temporary from Plain() serves only within the same
// full expression.
std::span<const char> View(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(ScriptCommand, EveryCommandWithAStringIsFollowedByTheNextAtSizePlusLength) {
  // The string's length sits in b3, b2, d1's top byte or d2's low byte by command.
  struct Case {
    uint8_t scrNo;
    uint32_t size;
    size_t lengthByte;
  };
  const std::vector<Case> cases = {{0, 4, 3},  {2, 4, 3},  {15, 4, 3}, {18, 4, 3},  {29, 8, 2},
                                   {34, 8, 7}, {37, 12, 8}, {39, 8, 7}, {40, 8, 7}, {51, 4, 3}};
  int strings = 0;
  // Counting the shapes that carry a string makes the test fail when a command gains one without a
  // row in the table.
  for (int n = 0; n < kCommandNumbers; ++n) strings += ShapeOf(uint8_t(n)).Length != StringLength::None;
  EXPECT_EQ(strings, int(cases.size()));
  // Five bytes but four characters, so the length must count bytes: command 0 ends at 4 + 5 = 9.
  const std::string text = "\x82\xA0xyz";
  for (const Case& c : cases) {
    ScriptWriter w;
    w.Command(c.scrNo, 0, 0, {}, text);
    w.End();
    const std::vector<uint8_t> plain = w.Plain();
    EXPECT_EQ(plain[1], c.size) << int(c.scrNo);
    EXPECT_EQ(plain[c.lengthByte], text.size()) << int(c.scrNo);
    const auto cmd = ReadScriptCommand(View(plain), 0, ShapeOf(c.scrNo));
    ASSERT_TRUE(cmd) << int(c.scrNo);
    EXPECT_EQ(cmd->String, text) << int(c.scrNo);
    EXPECT_EQ(cmd->Next, c.size + text.size()) << int(c.scrNo);
    EXPECT_EQ(plain[cmd->Next], 1) << int(c.scrNo);  // the end command
  }
}

TEST(ScriptCommand, OperandsAreLittleEndianWordsAfterTheHeader) {
  ScriptWriter w;
  // Five words after the four-byte header give 4 + 5 * 4 = 24 bytes.
  w.Command(52, 3, 4, {0x04030201u, 2u, 3u, 4u, 0xFFFFFFFFu});
  const auto cmd = ReadScriptCommand(View(w.Plain()), 0, ShapeOf(52));
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->Size, 24);
  EXPECT_EQ(cmd->B2, 3);
  EXPECT_EQ(cmd->B3, 4);
  EXPECT_EQ(cmd->D1(), 0x04030201u);
  EXPECT_EQ(cmd->D[4], 0xFFFFFFFFu);
  EXPECT_EQ(cmd->Next, 24u);
  // A record larger than the words its command reads is stepped over by its size.
  const std::vector<uint8_t> wide = {1, 12, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 1, 4, 0, 0};
  EXPECT_EQ(ReadScriptCommand(View(wide), 0, ShapeOf(1))->Next, 12u);
}

TEST(ScriptCommand, RecordsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint8_t shapeOf;
  };
  // In the row for command 6 the buffer holds enough bytes, but size 8 leaves room for one word
  // only, so the record's own size must be checked as well as the buffer's end.
  const std::vector<Case> cases = {
      {"size 0 would repeat itself", {1, 0, 0, 0, 1, 4, 0, 0}, 1},
      {"size 3 reads the next record", {1, 3, 0, 0, 1, 4, 0, 0}, 1},
      {"header cut by the end", {1, 4, 0}, 1},
      {"fixed part past the end", {4, 8, 0, 0, 1, 2}, 4},
      {"fewer words than the command reads", {6, 8, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0, 1, 4, 0, 0}, 6},
      {"string past the end", {0, 4, 0, 5, 'a', 'b'}, 0},
      {"string length in a word the record lacks", {34, 4, 0, 0}, 34},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadScriptCommand(View(c.bytes), 0, ShapeOf(c.shapeOf))) << c.what;
  const std::vector<uint8_t> ok = {1, 4, 0, 0};
  EXPECT_FALSE(ReadScriptCommand(View(ok), 4, ShapeOf(1)));  // at the end: nothing to read
  // Past the end, an unsigned 4 - 9 would wrap to a huge remainder, so the offset itself has to be
  // checked.
  EXPECT_FALSE(ReadScriptCommand(View(ok), 9, ShapeOf(1)));
  EXPECT_TRUE(ReadScriptCommand(View(ok), 0, ShapeOf(1)));
}

TEST(ScriptWriter, LabelsResolveToOffsetsAndTheFileIsComplemented) {
  ScriptWriter w;
  ScriptWriter::Label ahead = w.NewLabel();
  w.Goto(ahead);                    // 0..7
  ScriptWriter::Label back = w.Here();
  w.SetVar(300, -2);                // 8..15: the variable in b2 and b3
  w.If(ScriptWriter::Less, 5, 7, back);  // 16..31
  w.Place(ahead);
  w.End();                          // 32
  const std::vector<uint8_t> plain = w.Plain();
  ASSERT_EQ(plain.size(), 36u);
  EXPECT_EQ(plain[4], 32);
  EXPECT_EQ(plain[10], 300 & 0xFF);
  EXPECT_EQ(plain[11], 300 >> 8);
  EXPECT_EQ(plain[12], 0xFE);
  // The jump target is the last word of the record at 16, at byte 16 + 12, and holds the offset of
  // SetVar.
  EXPECT_EQ(plain[28], 8);
  const std::vector<uint8_t> stored = w.Stored();
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(stored[i], uint8_t(~plain[i]));

  ScriptWriter lost;
  // Goto accepts a label that is not placed yet; the error comes only when Plain() resolves it.
  lost.Goto(lost.NewLabel());
  EXPECT_THROW(lost.Plain(), std::logic_error);
}

TEST(ScriptWriter, WritesOnlyTheCommandsOfItsProgram) {
  ScriptWriter first(Program::First), second(Program::Second);
  EXPECT_NO_THROW(first.EndReplay());
  EXPECT_THROW(second.EndReplay(), std::invalid_argument);
  EXPECT_THROW(second.IfReplay(second.NewLabel()), std::invalid_argument);
  for (uint8_t missing : {16, 31, 32, 59}) EXPECT_THROW(first.Command(missing), std::invalid_argument);
  // One more than the 255 a length byte can hold.
  EXPECT_THROW(first.Text(std::string(256, 'a')), std::length_error);
  // Raw bytes go in as they are, for records the interpreter must refuse.
  second.Raw({57, 4, 0, 0});
  EXPECT_EQ(second.Plain().size(), 4u);
}

}  // namespace
