/*
 * Stores the message history in the fixed arrays of App. A new entry takes two steps:
 * MakeRoomInBacklog gives a free index, then SetBacklogEntry fills all three columns there.
 * Neither raises BacklogCount, so that is left to the caller.
 */
#include "scenario/history/BacklogEntries.h"

#include <algorithm>
#include <cstring>

#include "engine/core/App.h"
#include "engine/font/ShiftJis.h"

namespace {

void SetField(char (&field)[kBacklogTextLength], std::string_view text) {
  std::memset(field, 0, sizeof field);
  // One byte is held back, so the zero fill leaves a terminator even after a cut.
  if (!text.empty()) std::memcpy(field, text.data(), SjisHeadLength(text, sizeof field - 1));
}

std::string_view Held(const char (&field)[kBacklogTextLength]) {
  return std::string_view(field, strnlen(field, sizeof field));
}

}  // namespace

int32_t MakeRoomInBacklog(App& app) {
  // Never outside the arrays, whatever a loaded game left in the count.
  app.BacklogCount = std::clamp(app.BacklogCount, 0, kBacklogKept);
  if (app.BacklogCount >= kBacklogKept) {
    // Copying upward from entry 1 reads each entry before it is overwritten. At 250 entries, 249
    // moves to 248 and the returned index is 249.
    for (int column = 0; column < 3; ++column)
      for (int e = 1; e < kBacklogKept; ++e) SetField(app.Backlog[column][e - 1], Held(app.Backlog[column][e]));
    --app.BacklogCount;
  }
  return app.BacklogCount;
}

void SetBacklogEntry(App& app, int32_t e, std::string_view text, std::string_view speaker, std::string_view voice) {
  if (e < 0 || e >= kBacklogEntries) return;
  SetField(app.Backlog[BacklogText][e], text);
  SetField(app.Backlog[BacklogSpeaker][e], speaker);
  SetField(app.Backlog[BacklogVoice][e], voice);
}

std::string_view BacklogField(const App& app, int column, int32_t e) {
  if (column < 0 || column > 2 || e < 0 || e >= kBacklogEntries) return {};
  return Held(app.Backlog[column][e]);
}
