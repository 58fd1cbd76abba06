/*
 * Supplies the factor by which a move's distance is multiplied and the guarded conversion of the
 * result to a pixel.
 */
#include "scenario/modes/Easing.h"

#include <cmath>
#include <limits>

#include "scenario/TrigTables.h"

double EasingFactor(uint8_t easing, int degree) {
  switch (easing) {
    case kEaseSine: return GetSin(degree);
    case kEaseCosine: return GetSin(degree + 90);
    // At 30 degrees this is log10(5), about 0.7; below 6 degrees the argument is under 1 and the
    // factor negative.
    case kEaseLogSine: return std::log10(10 * GetSin(degree));
    case kEaseLogCosine: return std::log10(10 * GetSin(degree + 90));
    default: return 0;
  }
}

// Limits are tested before the cast, since casting an infinite or too large double to an integer
// is undefined.
int32_t TruncateCoordinate(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (v <= kLow) return std::numeric_limits<int32_t>::min();
  if (v >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}
