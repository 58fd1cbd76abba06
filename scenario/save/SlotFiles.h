#pragma once
// The sixty save slots, one file each in the save folder. A slot is used when its file
// opens; only a file of exactly one record can be loaded.
#include <string>

struct SaveRecord;

inline constexpr int kSlotCount = 60;

// The engine path of the slot's file (slot 0 to 59).
std::string SlotFilePath(int slot);

struct SlotRead {
  bool Used = false;   // the file opened and was read
  bool Whole = false;  // it held one record exactly, no byte more or less
};

// Reads the slot's file into the record, at most one record's bytes; bytes a short file
// does not reach are zero. A file that does not open leaves the record all zero.
SlotRead ReadSlotFile(int slot, SaveRecord& record);

// Writes the record as the slot's file so that a crash or a full disk keeps the old
// file; false when it could not be written, the old file then left as it was.
bool WriteSlotFile(int slot, const SaveRecord& record);
