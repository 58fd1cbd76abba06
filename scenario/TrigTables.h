#pragma once
// One-degree sine and tangent tables read by the pan easings and the sprite moves.

inline constexpr int kTrigEntries = 180;

extern double SinTable[kTrigEntries];
extern double TanTable[kTrigEntries];

// Fills both tables; the Scenario constructor calls it.
void InitTrigTables();

// The table entry for a whole degree 0 to 179; a degree outside gives the nearest end
// rather than reading beside the table.
double GetSin(int degree);

