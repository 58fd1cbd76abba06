#pragma once
// One-degree sine and tangent tables read by the pan easings and the sprite moves.

inline constexpr int kTrigEntries = 180;

extern double SinTable[kTrigEntries];
extern double TanTable[kTrigEntries];

// Fills both tables; the Scenario constructor calls it.
void InitTrigTables();

// The sine of a whole degree 0 to 180: the table entry, and 0 for 180 (the end of the
// pan and sprite easings). A degree outside gives the nearest end rather than reading
// beside the table.
double GetSin(int degree);

