/*
 * Copies the parameters of script commands into the shared Scenario state that the story modes
 * work from. The transition, the screen effect and the pan store their values and hand over to
 * their mode at once. The sprite commands each fill part of one slot and let the script continue,
 * until CmdSpriteRun marks its slot active and enters the sprite mode. Handlers that take a slot
 * or frame number check it before writing anything, so a rejected command leaves the state as it
 * was.
 */
#include "scenario/stage/StageModeCommands.h"

#include <string>

#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/modes/PanMode.h"
#include "scenario/modes/SpriteMode.h"
#include "scenario/stage/StagePictures.h"

namespace {

// The cast to 16 bits restores the sign: 0x0005FFFE gives -2 from Low and 5 from High.
int16_t Low(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
int16_t High(uint32_t word) { return static_cast<int16_t>(word >> 16); }

bool IsSpriteSlot(int slot) { return slot >= 0 && slot < kSpriteCount; }

// The eight 16-bit values of d1 to d4, low half first.
void ReadValues(const ScriptCommand& c, int16_t (&into)[kSpriteValues][kSpriteCount], int slot) {
  // The arrays are indexed by value first and slot second, so one command writes a single column
  // and leaves the other slots alone.
  for (int i = 0; i < kSpriteValues / 2; ++i) {
    into[2 * i][slot] = Low(c.D[i]);
    into[2 * i + 1][slot] = High(c.D[i]);
  }
}

}  // namespace

CommandResult CmdTransition(Scenario& s, const ScriptCommand& c) {
  s.StageTime = c.D1();
  s.StageKind = c.B2;
  return HandOver(c, ModeTransition);
}

CommandResult CmdScreenEffect(Scenario& s, const ScriptCommand& c) {
  s.StageTime = c.D1();
  s.StageKind = c.B2;
  return HandOver(c, ModeScreenEffect);
}

CommandResult CmdPan(Scenario& s, const ScriptCommand& c) {
  // The pan frame is freed at the end: the stage itself, a slot past the table or an empty
  // one holds nothing to pan over.
  if (!IsPanFrame(c.B2) || !FrameAt(c.B2)) return Continue(c);
  // Written only after both checks, since ActiveSlot and StageKind are shared with the sprite
  // commands.
  s.ActiveSlot = c.B2;
  s.StageKind = c.B3;
  s.PanDrawMode = static_cast<uint8_t>(c.D1() & 0xFF);
  s.PanX0 = Low(c.D2());
  s.PanY0 = High(c.D2());
  s.PanX1 = Low(c.D3());
  s.PanY1 = High(c.D3());
  s.PanTime = c.D[3];
  return HandOver(c, ModePan);
}

CommandResult CmdLoadSprite(Scenario&, const ScriptCommand& c) {
  const int slot = c.SignedB2();
  if (!IsSpriteSlot(slot)) return Continue(c);
  // The name stops at its first zero byte; without one, find gives npos and substr takes the whole
  // string.
  const std::string name(c.String.substr(0, c.String.find('\0')));
  LoadPicture(SpriteImage[slot], DataFolderPath(kFolderPictures, name).c_str());
  return Continue(c);
}

CommandResult CmdSpriteMove(Scenario& s, const ScriptCommand& c) {
  const int slot = c.B2;
  if (!IsSpriteSlot(slot)) return Continue(c);
  s.StageKind = c.B3;
  s.ActiveSlot = c.B2;
  ReadValues(c, s.SpriteSlot.Target, slot);
  s.SpriteSlot.MoveTime[slot] = c.D[4];
  s.SpriteSlot.TotalTime[slot] = c.D[4];
  return Continue(c);
}

CommandResult CmdSpriteInit(Scenario& s, const ScriptCommand& c) {
  const int slot = c.B2;
  if (!IsSpriteSlot(slot)) return Continue(c);
  s.ActiveSlot = c.B2;
  ReadValues(c, s.SpriteSlot.Start, slot);
  // Current starts equal to Start, so the sprite has a defined position before any movement.
  ReadValues(c, s.SpriteSlot.Current, slot);
  s.SpriteSlot.Level[slot] = Low(c.D[4]);
  return Continue(c);
}

CommandResult CmdSpriteFade(Scenario& s, const ScriptCommand& c) {
  const int slot = c.B2;
  if (!IsSpriteSlot(slot)) return Continue(c);
  SpriteSlotBlock& b = s.SpriteSlot;
  s.ActiveSlot = c.B2;
  b.FadeDirection[slot] = c.B3;
  b.FadeTime[slot] = c.D1();
  // The fade is timed from this command, whereas a move is timed from CmdSpriteRun.
  b.FadeStart[slot] = platform::TimeMs();
  b.SpriteFadeUsed = 1;
  b.Fading[slot] = 1;
  return Continue(c);
}

CommandResult CmdSpriteRun(Scenario& s, const ScriptCommand& c) {
  const int slot = c.B2;
  if (!IsSpriteSlot(slot)) return Continue(c);
  s.ActiveSlot = c.B2;
  s.SpriteSlot.Active[slot] = 1;
  s.SpriteSlot.MoveStart[slot] = platform::TimeMs();
  return HandOver(c, ModeSprites);
}
