#include "scenario/TrigTables.h"

#include <cmath>

double SinTable[kTrigEntries];
double TanTable[kTrigEntries];

void InitTrigTables() {
  for (int d = 0; d < kTrigEntries; ++d) {
    // Degrees to radians the way the easing curves were tuned: pi times d times 1/180.
    const double radians = d * 3.141592653589793 * 0.005555555555555556;
    SinTable[d] = std::sin(radians);
    TanTable[d] = std::tan(radians);
  }
}

double GetSin(int degree) {
  if (degree < 0) degree = 0;
  // The easings ask for 180 degrees at their end, one past the table: its sine is 0.
  if (degree >= kTrigEntries) return 0.0;
  return SinTable[degree];
}

