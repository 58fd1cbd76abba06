/*
 * Sets and tests route progress, the day and the script flag. Route flags and scene unlocks are
 * kept in ConfigData, whereas points, mark, day and script flag belong to the Scenario and come
 * back with a save record. Indexes taken from the script go through the bounded helpers, and the
 * conditions end in JumpIf.
 */
#include "engine/core/ConfigData.h"
#include "scenario/Scenario.h"
#include "scenario/script/BoundedTable.h"
#include "scenario/script/ScriptCommands.h"

namespace {

// Flags count as set only with the value 1.
bool RouteFlag(int index) { return ReadBounded(ConfigData->RouteFlags, index) == 1; }
bool RoutesDone() { return RouteFlag(0) && RouteFlag(2); }

}  // namespace

CommandResult CmdUnlockScene(Scenario&, const ScriptCommand& c) {
  // B2 counts in steps of 20 and B3 is added: 2 and 5 set entry 45.
  WriteBounded(ConfigData->SceneUnlockFlags, 20 * c.B2 + c.B3, uint8_t{1});
  return Continue(c);
}

CommandResult CmdSetRouteFlag(Scenario&, const ScriptCommand& c) {
  WriteBounded(ConfigData->RouteFlags, c.SignedB2(), uint8_t{1});
  return Continue(c);
}

CommandResult CmdIfRouteFlag(Scenario& s, const ScriptCommand& c) {
  return JumpIf(RouteFlag(c.SignedB2()), s, c, c.D1());
}

CommandResult CmdIfRoutePoints(Scenario& s, const ScriptCommand& c) {
  // Only the low byte of D1 counts, so 0x105 asks for 5 points. An index outside the table reads 0
  // points, which still meets a threshold of 0.
  const uint8_t threshold = static_cast<uint8_t>(c.D1() & 0xFF);
  return JumpIf(ReadBounded(s.RoutePoints, c.B3) >= threshold, s, c, c.D2());
}

CommandResult CmdIfRoutesDone(Scenario& s, const ScriptCommand& c) { return JumpIf(RoutesDone(), s, c, c.D1()); }

CommandResult CmdIfRoutesDoneAndPoints(Scenario& s, const ScriptCommand& c) {
  return JumpIf(RoutesDone() && s.RoutePoints[5] != 0 && s.RouteMark == 0, s, c, c.D1());
}

CommandResult CmdSetMark(Scenario& s, const ScriptCommand& c) {
  s.RouteMark = c.B2;
  return Continue(c);
}

CommandResult CmdSetDay(Scenario& s, const ScriptCommand& c) {
  // Read as signed: bytes 1 to 127 show that day, while 0 and 128 to 255 clear both fields.
  const int8_t day = c.SignedB3();
  s.DayShown = day > 0 ? 1 : 0;
  s.DayNumber = day > 0 ? static_cast<uint8_t>(day) : 0;
  return Continue(c);
}

CommandResult CmdSetScriptFlag(Scenario& s, const ScriptCommand& c) {
  s.ScriptFlag = c.B3;
  return Continue(c);
}

CommandResult CmdShowDay(Scenario& s, const ScriptCommand& c) {
  // The cast wraps to a byte: a B3 of 8 gives 0, 9 gives 1 and 7 gives 255.
  s.StageKind = static_cast<uint8_t>(c.B3 - 8);
  return HandOver(c, ModeDayCaption);
}
