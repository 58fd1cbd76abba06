/*
 * Builds each program's dispatch table and holds the jump helpers that handlers return through.
 * Both tables start from Common, and the first program adds its two replay commands on top. Each
 * table is made at its first use and is constant from then on, so the returned references can be
 * kept.
 */
#include "scenario/script/CommandTable.h"

#include "scenario/Scenario.h"
#include "scenario/script/ScriptCommands.h"
#include "scenario/sound/SoundCommands.h"
#include "scenario/stage/StageCommands.h"
#include "scenario/stage/StageModeCommands.h"

namespace {

// The commands both programs have.
CommandTable Common(int count) {
  // Handlers start out null, so the numbers not assigned below (16, 31 and 32) are found to have
  // no handler.
  CommandTable t;
  t.Count = count;
  CommandHandler* h = t.Handlers;
  h[0] = CmdText;
  h[1] = CmdEnd;
  h[2] = CmdChainScript;
  h[3] = CmdSetMode;
  h[4] = CmdSetVar;
  h[5] = CmdAddVar;
  h[6] = CmdIfEqual;
  h[7] = CmdIfNotEqual;
  h[8] = CmdIfGreater;
  h[9] = CmdIfLess;
  h[10] = CmdIfGreaterEqual;
  h[11] = CmdIfLessEqual;
  h[12] = CmdSetMessageId;
  h[13] = CmdGoto;
  h[14] = CmdWait;
  h[15] = CmdLoadImage;
  h[17] = CmdClearChars;
  h[18] = CmdLoadCharImage;
  h[19] = SetScrCharSet;
  h[20] = CmdTransition;
  h[21] = CmdScreenEffect;
  h[22] = CmdFillFrame;
  h[23] = CmdTint;
  h[24] = CmdPan;
  h[25] = CmdCopyRect;
  h[26] = CmdCreateFrame;
  h[27] = CmdSelect;
  h[28] = CmdBeginChoices;
  h[29] = CmdAddChoice;
  h[30] = CmdUnlockScene;
  h[33] = CmdSetRouteFlag;
  h[34] = CmdPlayBgm;
  h[35] = CmdStopBgm;
  h[36] = CmdFadeOutBgm;
  h[37] = CmdFadeInBgm;
  h[38] = CmdDuckBgm;
  h[39] = CmdPlayVoice;
  h[40] = CmdPlaySe;
  h[41] = CmdStopSe;
  h[42] = CmdSetDay;
  h[43] = CmdSetScriptFlag;
  h[44] = CmdShowDay;
  h[45] = CmdGradient;
  h[46] = CmdIfRoutePoints;
  h[47] = CmdIfRoutesDone;
  h[48] = CmdIfRoutesDoneAndPoints;
  h[49] = CmdSetMark;
  h[50] = CmdIfRouteFlag;
  h[51] = CmdLoadSprite;
  h[52] = CmdSpriteMove;
  h[53] = CmdSpriteInit;
  h[54] = CmdSpriteFade;
  h[55] = CmdSpriteRun;
  h[56] = CmdWaitClick;
  return t;
}

}  // namespace

const CommandTable& FirstProgramCommands() {
  static const CommandTable table = [] {
    // Count must cover the two handlers added here: Find returns null from Count upwards, so with
    // 57 they would never be reached.
    CommandTable t = Common(59);
    t.Handlers[57] = CmdIfReplay;
    t.Handlers[58] = CmdEndReplay;
    return t;
  }();
  return table;
}

const CommandTable& SecondProgramCommands() {
  static const CommandTable table = Common(57);
  return table;
}

CommandResult JumpTo(const Scenario& story, uint32_t target) {
  // The size must be positive before the cast, which would turn a negative one into a huge bound.
  // With a size of 100, target 99 is accepted and 100 refused.
  if (story.ScriptSize <= 0 || target >= static_cast<uint32_t>(story.ScriptSize)) return Refuse();
  return {target, ModeScript};
}

// The target is looked at only when the jump is taken; while the condition is false, even one
// outside the script refuses nothing.
CommandResult JumpIf(bool taken, const Scenario& story, const ScriptCommand& c, uint32_t target) {
  return taken ? JumpTo(story, target) : Continue(c);
}
