#pragma once
// The easing curves shared by the picture pan and the sprite moves. The curved easings
// are read off the one-degree sine table by the degree the move has reached (0 to 90).
#include <cstdint>

enum Easing : uint8_t {
  kEaseLinear = 0,
  kEaseSine = 1,       // fast start, slow end
  kEaseCosine = 2,     // starts at the end point, back towards the start
  kEaseLogSine = 3,    // first moves away from the end point (deg 1 to 5)
  kEaseLogCosine = 4,  // slow start
};

// f of the curved easings at `degree`: sin d, sin(d + 90), log10(10 sin d) and
// log10(10 sin(d + 90)); -infinity where the sine is 0. 0 for any other easing.
double EasingFactor(uint8_t easing, int degree);

// A computed coordinate truncated toward zero into 32 bits (0 for NaN).
int32_t TruncateCoordinate(double v);
