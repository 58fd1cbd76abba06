/*
 * Dispatches by mode number to the callbacks stored in a fixed array. An out-of-range mode or an
 * empty callback is a no-op or gives a negative answer, so callers need not check first.
 */
#include "engine/core/ModeTable.h"

void ModeTable::RegisterStory(uint8_t mode, std::function<void()> step) {
  if (mode >= kModeCount) return;
  Entry e;
  e.Step = std::move(step);
  // Replaces the whole entry without calling its old Delete, and drops a wheel handler set
  // earlier; SetWheel therefore has to follow registration.
  entries_[mode] = std::move(e);
}

void ModeTable::Clear(uint8_t mode) {
  if (mode >= kModeCount) return;
  // The object goes first, because erasing the entry also erases the callback that can delete it.
  if (entries_[mode].Delete) entries_[mode].Delete();
  entries_[mode] = Entry{};
}

void ModeTable::ClearAll() {
  for (int m = 0; m < kModeCount; ++m) Clear(static_cast<uint8_t>(m));
}

const ModeTable::Entry* ModeTable::Find(uint8_t mode) const {
  return mode < kModeCount ? &entries_[mode] : nullptr;
}

bool ModeTable::HasScreen(uint8_t mode) const {
  const Entry* e = Find(mode);
  return e && e->Make;
}

bool ModeTable::HasStory(uint8_t mode) const {
  const Entry* e = Find(mode);
  return e && e->Step;
}

void ModeTable::Make(uint8_t mode) const {
  if (const Entry* e = Find(mode); e && e->Make) e->Make();
}

void ModeTable::Tick(uint8_t mode, WindowHandle window) const {
  const Entry* e = Find(mode);
  if (!e) return;
  // A screen's Tick takes precedence; Step runs only when there is none.
  if (e->Tick)
    e->Tick(window);
  else if (e->Step)
    e->Step();
}

// Deletes objects but keeps their entries, so Make can build them again. Story entries have no
// Delete and are passed over.
void ModeTable::DeleteAllBut(int keepMode) const {
  for (int m = 0; m < kModeCount; ++m) {
    const Entry& e = entries_[m];
    if (m == keepMode || !e.Delete || !e.Exists || !e.Exists()) continue;
    e.Delete();
  }
}

bool ModeTable::ScreenExists(uint8_t mode) const {
  const Entry* e = Find(mode);
  return e && e->Exists && e->Exists();
}

int ModeTable::ScreenState(uint8_t mode) const {
  const Entry* e = Find(mode);
  return e && e->State ? e->State() : -1;
}

bool ModeTable::EnterScreenState(uint8_t mode, uint8_t state, uint32_t start) const {
  const Entry* e = Find(mode);
  // Enter does nothing on an empty slot, so existence is tested here to keep the result truthful.
  if (!e || !e->Enter || !ScreenExists(mode)) return false;
  e->Enter(state, start);
  return true;
}

void ModeTable::SetWheel(uint8_t mode, std::function<void(bool forward)> wheel) {
  if (mode < kModeCount) entries_[mode].Wheel = std::move(wheel);
}

void ModeTable::Wheel(uint8_t mode, bool forward) const {
  if (const Entry* e = Find(mode); e && e->Wheel) e->Wheel(forward);
}
