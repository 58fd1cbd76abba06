#pragma once
// Each program's CG gallery: how many CGs each page of a group holds, where their
// thumbnails lie, its buttons and times, where it returns, and the few steps in which
// the second program's single page differs from the first program's groups and pages.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"
#include "scenario/content/ContentShape.h"

inline constexpr int kGalleryPages = 2;
inline constexpr int kGallerySlots = 15;  // thumbnails of a page at most
inline constexpr int32_t kThumbWidth = 128, kThumbHeight = 98;

// Where a page puts its thumbnails: Columns to a row from (Left, Top), 153 pixels apart
// and rows 130 apart; from slot TailFrom on, one more row from (TailLeft, TailTop).
struct ThumbnailGrid {
  int Columns;
  int32_t Left, Top;
  int TailFrom;
  int32_t TailLeft, TailTop;
};
inline constexpr int32_t kThumbStepX = 153, kThumbStepY = 130;

struct CgGalleryLayout {
  // Groups of CGs: the first program's characters; the second program has one, whatever
  // the selected group.
  int Groups;
  // CGs per page and where their thumbnails lie, by 2 x group + page; a size of 0 is no
  // page. CG c of a group lies on page p at slot s, c = p x (page 0's size) + s.
  uint8_t PageSizes[kGalleryGroupsMax * kGalleryPages];
  ThumbnailGrid Grids[kGalleryGroupsMax * kGalleryPages];
  Rect PageButton;  // shown by the groups that have a second page
  Rect Back;
  uint32_t OpenMs, CloseMs;  // a CG's zoom in and out
  // Closing a CG forgets the thumbnail under the pointer (the first program).
  bool CloseForgetsHot;
  // The group whose first CG (page 0, slot 0) is shown in the view dragged with the
  // mouse; -1: none.
  int ScrollGroup;
  // The single page's pictures (system folder), or null where the content names them
  // for each group and page.
  const char* PagePicture;
  const char* ThumbnailPicture;
  uint8_t ExitMode;  // where back and the right button lead
};

// Thumbnails' looks in their sheet: slot s in column 128 s, not seen at row 0, seen at 98,
// under the pointer at 196.
inline constexpr int32_t kThumbSeenY = 98, kThumbHoverY = 196;
// Looks of the page button (its sheet) and of back ("CgViewP.bmp"): normal at (0, 0),
// under the pointer right below.
inline constexpr const char* kGalleryBackPicture = "CgViewP.bmp";

const CgGalleryLayout& CgGalleryLayoutOf(Program program);

// The thumbnail rectangle of slot s of a grid.
Rect ThumbnailRect(const ThumbnailGrid& grid, int slot);
