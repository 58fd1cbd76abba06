#pragma once
// The two history screens of the story: the log review (mode 7) and the backlog (mode 6).
// Each goes back to where it was opened from with the screen it was opened over. Opened
// by the script's set-mode command, nobody stored either for it: such a screen keeps the
// screen it starts on and goes back to the script.
#include <cstdint>

class App;

// At the screen's start: the screen to come back to, when no opener kept it.
void BeginHistoryScreen(uint8_t mode);
// At its end: the kept screen back in the back buffer, the whole screen repainted, and
// the mode it came from (the script when no opener set one).
void LeaveHistoryScreen(uint8_t mode);

void RegisterHistoryScreens(App& app);
