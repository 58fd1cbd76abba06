#pragma once
// What differs between the two programs in saving and restoring a game.
#include "engine/core/Program.h"

struct SaveValues {
  // The slot file below the current directory, formatted with the slot number 0 to 59.
  const char* SlotFilePattern;
  // The load forgets the speaker before the record is read (the first program); the
  // second keeps whatever name was set.
  bool LoadForgetsSpeaker;
};

const SaveValues& SaveValuesOf(Program program);
// The values of the program that runs.
const SaveValues& TheSaveValues();
