#pragma once
// The handlers of the sound commands, by ScrNo: music with its same-name rule, fades and
// duck; the voice of the coming message at its speaker's volume; effects on three
// channels, of which the looping one is named for the save record.
#include "scenario/script/CommandTable.h"

CommandResult CmdPlayBgm(Scenario& s, const ScriptCommand& c);     // 34
CommandResult CmdStopBgm(Scenario& s, const ScriptCommand& c);     // 35
CommandResult CmdFadeOutBgm(Scenario& s, const ScriptCommand& c);  // 36
CommandResult CmdFadeInBgm(Scenario& s, const ScriptCommand& c);   // 37
CommandResult CmdDuckBgm(Scenario& s, const ScriptCommand& c);     // 38
CommandResult CmdPlayVoice(Scenario& s, const ScriptCommand& c);   // 39
CommandResult CmdPlaySe(Scenario& s, const ScriptCommand& c);      // 40
CommandResult CmdStopSe(Scenario& s, const ScriptCommand& c);      // 41

// The name a sound is kept under: the title of the command's file name and ".ogg".
std::string StoredSoundName(std::string_view commandName);
