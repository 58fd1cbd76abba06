#include "games/StoryTables.h"

std::array<std::string, kSpeakerPrefixCount> SpeakerPrefixTable(Program program) {
  // The second game keeps the first two speakers and brings four of its own.
  if (program == Program::Second) return {"mio", "kai", "ren", "sui", "tok", "yor"};
  return {"mio", "kai", "aya", "nan", "ser", "hal"};
}
