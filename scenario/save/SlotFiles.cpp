/*
 * Maps slot numbers to files and moves whole records between them and memory as raw bytes. Reading
 * and writing check the slot range first; SlotFilePath itself does not.
 */
#include "scenario/save/SlotFiles.h"

#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/save/SaveValues.h"

std::string SlotFilePath(int slot) {
  char name[64];
  std::snprintf(name, sizeof name, TheSaveValues().SlotFilePattern, slot);
  return platform::CurrentDirectory() + "\\" + name;
}

SlotRead ReadSlotFile(int slot, SaveRecord& record) {
  std::memset(&record, 0, sizeof record);
  SlotRead result;
  if (slot < 0 || slot >= kSlotCount) return result;
  const auto file = platform::OpenForRead(SlotFilePath(slot));
  if (!file) return result;
  const int64_t got = file->Read(&record, sizeof record);
  result.Used = true;
  // A failed read may have filled part of the record, so it is cleared again; the result then has
  // Used true and Whole false.
  if (got < 0) {
    std::memset(&record, 0, sizeof record);
    return result;
  }
  // One byte more would make it another file than a record.
  uint8_t more = 0;
  result.Whole = got == static_cast<int64_t>(sizeof record) && file->Read(&more, 1) == 0;
  return result;
}

bool WriteSlotFile(int slot, const SaveRecord& record) {
  if (slot < 0 || slot >= kSlotCount) return false;
  return platform::WriteFileAtomically(SlotFilePath(slot), record.Bytes());
}
