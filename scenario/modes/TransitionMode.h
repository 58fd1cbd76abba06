#pragma once
// The timed transition (AppMode 4): the stage on show (Frame 0) gives way to the picture
// the script has composed (Frame 1) through one effect of the library, over the time the
// script gives. A time of 500 ms keeps the empty message window standing below the
// effect. At the end Frame 0 holds the new stage and Frame 1 is empty.
#include <cstdint>

class Scenario;

inline constexpr uint32_t kWindowKeepingMs = 500;
// Rows the window-keeping transition draws; the window lies below them.
inline constexpr int32_t kWindowKeepingRows = 406;

// One frame; the mode manager passes StageKind and StageTime.
void UpdateTransition(Scenario& s, uint8_t effect, uint32_t ms);

// Effects 40 to 59 wipe by a mask file of their own, numbered effect - 39.
bool UsesOwnMask(uint8_t effect);
