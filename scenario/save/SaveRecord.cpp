/*
 * Holds one lazily made record that every call of CurrentSaveRecord shares until FreeSaveRecords
 * drops it; references taken before that dangle, and the next call starts from zeros.
 */
#include "scenario/save/SaveRecord.h"

#include <cstring>
#include <new>

namespace {
std::unique_ptr<SaveRecord>& Current() {
  static std::unique_ptr<SaveRecord> record;
  return record;
}
}  // namespace

std::unique_ptr<SaveRecord> NewSaveRecord() {
  // Value-initialised: every byte zero.
  return std::make_unique<SaveRecord>();
}

SaveRecord& CurrentSaveRecord() {
  std::unique_ptr<SaveRecord>& record = Current();
  if (!record) record = NewSaveRecord();
  return *record;
}

void FreeSaveRecords() { Current().reset(); }
