#pragma once
// The sprite animation (AppMode 31): up to five sprites move and resize their destination
// and source rectangles from start to target values with the shared easing, and fade in or
// out, until the time of the slot that started the run is over; then they are drawn into
// the stage for good and their pictures are freed.
#include <cstdint>

class ImageHandle;
class Scenario;

// The eight values of a slot, in their order.
enum SpriteValue : int { kDestX, kDestY, kDestW, kDestH, kSourceX, kSourceY, kSourceW, kSourceH, kSpriteValues };

// One value eased from start s towards target g, `elapsed` into a move of `ms` (not 0),
// from the current value c; it never passes g.
int16_t EaseSpriteValue(uint8_t easing, int16_t s, int16_t g, int16_t c, uint32_t elapsed, uint32_t ms);

// One frame.
void UpdateSprites(Scenario& s);
