/*
 * Holds one constant layout table per program and turns a slot number into a screen rectangle. The
 * gallery screen picks its table once and then reads sizes, grids, buttons and times from it.
 */
#include "screens/CgGalleryLayout.h"

#include "engine/core/AppMode.h"

namespace {

// One more than the highest slot, 14, so the tail branch of ThumbnailRect is not taken.
constexpr int kNoTail = kGallerySlots;
constexpr ThumbnailGrid kFour{4, 106, 149, kNoTail, 0, 0};
constexpr ThumbnailGrid kFive{5, 30, 149, kNoTail, 0, 0};
constexpr ThumbnailGrid kThree{3, 183, 149, kNoTail, 0, 0};
constexpr ThumbnailGrid kNone{1, 0, 0, kNoTail, 0, 0};

constexpr CgGalleryLayout kFirst{
    6,
    {12, 11, 15, 10, 9, 7, 9, 7, 11, 0, 5, 0},
    {kFour, {4, 106, 149, 8, 183, 409},   // group 0: page 1 ends in a row of three
     kFive, kFive,                        // group 1
     kThree, {3, 183, 149, 6, 336, 409},  // groups 2 and 3: page 1 ends in one CG
     kThree, {3, 183, 149, 6, 336, 409},
     kFour, kNone,                         // group 4
     {5, 30, 257, kNoTail, 0, 0}, kNone},  // group 5: one row
    {28, 534, 200, 570},
    {718, 538, 770, 562},
    500,
    500,
    true,
    5,
    nullptr,
    nullptr,
    ModeCgSelect,
};

constexpr CgGalleryLayout kSecond{
    1,
    {7},
    {{4, 106, 193, 4, 183, 323}},
    {},
    {718, 538, 770, 562},
    600,
    600,
    false,
    -1,
    "cg_base.bmp",
    "cg_sam01.bmp",
    ModeOmakeMenu,
};

}  // namespace

const CgGalleryLayout& CgGalleryLayoutOf(Program program) { return program == Program::Second ? kSecond : kFirst; }

Rect ThumbnailRect(const ThumbnailGrid& grid, int slot) {
  int32_t left = 0, top = 0;
  if (slot >= grid.TailFrom) {
    // The tail counts from its own first slot: with TailFrom 8 and TailLeft 183, slot 10 starts at
    // 183 + 153 x 2 = 489.
    left = grid.TailLeft + kThumbStepX * (slot - grid.TailFrom);
    top = grid.TailTop;
  } else {
    // With 4 columns from (106, 149), slot 6 is column 2 of row 1, at (412, 279).
    left = grid.Left + kThumbStepX * (slot % grid.Columns);
    top = grid.Top + kThumbStepY * (slot / grid.Columns);
  }
  return Rect{left, top, left + kThumbWidth, top + kThumbHeight};
}
