#pragma once
// The message history of App: entry i of the text, speaker and voice arrays belong
// together, each a zero-terminated string of at most 255 bytes. At most 250 entries are
// kept: the 251st drops the oldest.
#include <cstdint>
#include <string_view>

class App;

inline constexpr int32_t kBacklogKept = 250;

// Where the next entry goes: at 250 entries (or a count that lies outside the arrays) the
// entries move down one place, the oldest lost, and the count drops by one.
int32_t MakeRoomInBacklog(App& app);

// Entry e written whole; each string is cut at a character boundary to fit.
void SetBacklogEntry(App& app, int32_t e, std::string_view text, std::string_view speaker, std::string_view voice);

// The string held in an entry's field.
std::string_view BacklogField(const App& app, int column, int32_t e);
