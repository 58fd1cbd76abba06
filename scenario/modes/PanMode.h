#pragma once
// The picture pan (AppMode 30): an 800 x 600 viewport moves across a larger picture held
// in a frame, from a start to an end position over a time, with one of five easings, shown
// plainly or cross-faded against the stage. The pan frame is freed at its end and Frame 0
// holds the new stage.
#include <cstdint>

class Scenario;

enum PanDraw : uint8_t { kPanPlain = 0, kPanFadeIn = 1, kPanFadeOut = 2, kPanFadeOver = 3 };

// Frames a pan may run over: any but the stage itself.
bool IsPanFrame(int frame);

// One frame.
void UpdatePan(Scenario& s);

// Where one coordinate of the viewport stands after `elapsed` of `ms` (elapsed < ms),
// moving from v0 to v1 with the easing; `degree` is elapsed x 90 / ms.
int32_t PanCoordinate(uint8_t easing, int32_t v0, int32_t v1, uint32_t elapsed, uint32_t ms, int degree);
