#pragma once
// The options on the screen: each a bar of the choice picture in one of its looks with
// its text in black over it.
#include <cstdint>

#include "scenario/choice/ChoiceLayout.h"

class Scenario;

// The layout of the program that runs.
const ChoiceLayout& CurrentChoiceLayout();

// Option k (1 to ChoiceCount) drawn into the back buffer in a look. A redraw puts the
// stage back under the bar first where the program does so; the first showing draws over
// whatever the screen holds.
void DrawChoiceBar(const Scenario& s, int k, ChoiceLook look, bool redraw);

// The option whose hit area holds the point, 1 to ChoiceCount, or 0.
uint8_t ChoiceAt(const Scenario& s, int32_t x, int32_t y);
