#pragma once
// The day caption (AppMode 19): the screen splits into a black upper and a white lower
// half and the caption of the day, cut from the day sheet, slides out of the dividing
// line, holds, and gives the stage back. Frames 1 to 3 are its work pictures.
#include <cstdint>

#include "engine/image/Geometry.h"

class Scenario;

inline constexpr int32_t kDayCellWidth = 300;
inline constexpr int32_t kDayCellHeight = 100;
inline constexpr int32_t kDayCellsPerColumn = 8;

// The cell of a day code on the sheet: eight cells to a column.
Rect DayCell(uint8_t code);

// One frame; the day code is StageKind.
void UpdateDayCaption(Scenario& s);
