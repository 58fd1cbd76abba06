#pragma once
// The stage commands that hand the frame to a story mode: the transition, the screen
// effect and the pan store their parameters and enter their mode; the sprite commands fill
// the five sprite slots and the last of them starts the animation. A slot a command may
// not touch makes it do nothing (a pan over such a frame is skipped).
#include "scenario/script/CommandTable.h"

CommandResult CmdTransition(Scenario& s, const ScriptCommand& c);    // 20
CommandResult CmdScreenEffect(Scenario& s, const ScriptCommand& c);  // 21
CommandResult CmdPan(Scenario& s, const ScriptCommand& c);           // 24
CommandResult CmdLoadSprite(Scenario& s, const ScriptCommand& c);    // 51
CommandResult CmdSpriteMove(Scenario& s, const ScriptCommand& c);    // 52
CommandResult CmdSpriteInit(Scenario& s, const ScriptCommand& c);    // 53
CommandResult CmdSpriteFade(Scenario& s, const ScriptCommand& c);    // 54
CommandResult CmdSpriteRun(Scenario& s, const ScriptCommand& c);     // 55
