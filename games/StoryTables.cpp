#include "games/StoryTables.h"

std::array<std::string, kSpeakerPrefixCount> SpeakerPrefixTable(Program program) {
  // The second game keeps the first two speakers and brings four of its own.
  if (program == Program::Second) return {"mio", "kai", "ren", "sui", "tok", "yor"};
  return {"mio", "kai", "aya", "nan", "ser", "hal"};
}

std::array<StartMenuEntry, kStartMenuEntries> StartMenuTable(Program) {
  return {{{"プロローグから", "start.s"},
           {"一日目から", "day01.s"},
           {"シレル編から", "cirel01.s"},
           {"ベルカ編から", "belka01.s"},
           {"オーリン編から", "aurine01.s"},
           {"本編から", "main01.s"}}};
}
