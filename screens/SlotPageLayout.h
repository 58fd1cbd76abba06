#pragma once
// The slot pages of the load and save screens: ten rows of slots, five side buttons, the
// confirmation box, the thumbnail, and what differs between the two programs.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"

inline constexpr int kSlotRows = 10;
inline constexpr int kSlotPages = 6;
inline constexpr int kSideButtons = 5;

// Row r (1 to 10) of the page.
inline constexpr Rect SlotRowRect(int r) { return Rect{30, 105 + 46 * (r - 1), 550, 145 + 46 * (r - 1)}; }
inline constexpr Rect kYesRect{286, 264, 356, 290};
inline constexpr Rect kNoRect{388, 264, 518, 290};
// The confirmation box's cell in its picture, and where it opens.
inline constexpr Rect kConfirmCell{0, 0, 308, 105};
inline constexpr int32_t kConfirmX = 250, kConfirmY = 215;
// The thumbnail's place on the page, and its size.
inline constexpr int32_t kThumbX = 568, kThumbY = 129, kThumbW = 200, kThumbH = 150;
// The slot line: its colour, and its top for row r.
inline constexpr uint32_t kSlotLineColour = 0x0000277C;
inline constexpr int32_t SlotLineY(int r) { return 68 + 46 * r; }
// The day names sheet: cells of 148 x 20, 27 days to a column, drawn at (396, 70 + 46r).
inline constexpr int32_t kDayCellW = 148, kDayCellH = 20, kDaysPerColumn = 27, kDayX = 396;

struct SlotPageLayout {
  // Where each side button (next page, previous page, title, quit, back) is drawn and
  // where the pointer hits it; the second program has one rectangle for both.
  Rect SideDrawRects[kSideButtons];
  Rect SideHitRects[kSideButtons];
  // The story day's cell on each slot line, from this picture of the system folder;
  // null: the lines have no day.
  const char* DayNamesPicture;
  // The save screen puts a row that loses its highlight back from the clean page
  // (else from the page with its lines), and clears the thumbnail while the pointer is
  // over no row (else keeps the last one).
  bool SaveRowsFromCleanPage;
  bool SaveClearsThumbnail;
};

const SlotPageLayout& SlotPageLayoutOf(Program program);
