/*
 * Sets, adds to and compares the story's script variables. Each access goes through ReadBounded or
 * WriteBounded because the index comes from the script. Setting and adding go on to the next
 * record, while the six comparisons differ just in the test they give CompareJump.
 */
#include "scenario/Scenario.h"
#include "scenario/script/BoundedTable.h"
#include "scenario/script/ScriptCommands.h"

namespace {

// The set and add commands name their variable in the two header bytes.
uint32_t HeaderVariable(const ScriptCommand& c) { return c.B2 + 256u * c.B3; }

// Both sides are compared as signed numbers: an operand of 0xFFFFFFFF is -1, so a variable holding
// 0 is greater than it.
template <class Test>
CommandResult CompareJump(Scenario& s, const ScriptCommand& c, Test test) {
  const int32_t value = ReadBounded(s.ScriptVars, c.D1());
  return JumpIf(test(value, static_cast<int32_t>(c.D2())), s, c, c.D3());
}

}  // namespace

// B2 = 1 and B3 = 2 name variable 1 + 256 * 2 = 513.
CommandResult CmdSetVar(Scenario& s, const ScriptCommand& c) {
  WriteBounded(s.ScriptVars, HeaderVariable(c), static_cast<int32_t>(c.D1()));
  return Continue(c);
}

CommandResult CmdAddVar(Scenario& s, const ScriptCommand& c) {
  // Unsigned addition wraps where signed overflow would be undefined; adding 0xFFFFFFFF subtracts
  // 1.
  const uint32_t sum = static_cast<uint32_t>(ReadBounded(s.ScriptVars, HeaderVariable(c))) + c.D1();
  WriteBounded(s.ScriptVars, HeaderVariable(c), static_cast<int32_t>(sum));
  return Continue(c);
}

CommandResult CmdIfEqual(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a == b; });
}
CommandResult CmdIfNotEqual(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a != b; });
}
CommandResult CmdIfGreater(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a > b; });
}
CommandResult CmdIfLess(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a < b; });
}
CommandResult CmdIfGreaterEqual(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a >= b; });
}
CommandResult CmdIfLessEqual(Scenario& s, const ScriptCommand& c) {
  return CompareJump(s, c, [](int32_t a, int32_t b) { return a <= b; });
}
