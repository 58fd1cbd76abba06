#pragma once
// The screen effects (AppMode 5): quakes and shakes of the stage, colour flashes, row
// waves, shakes of the message window, and the overlay layer laid over the picture being
// composed, each for the time the script gives (the overlay ends at once).
#include <cstdint>

class Scenario;

// The overlay layer of kinds 11 and 13 lives in this frame; it stays after the effect.
inline constexpr int kOverlayFrame = 31;

// One frame; the mode manager passes StageKind and StageTime.
void UpdateScreenEffect(Scenario& s, uint8_t kind, uint32_t ms);
