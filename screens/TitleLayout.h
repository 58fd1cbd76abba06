#pragma once
// Where each program puts the title's five items, the cells of its strip picture, and
// the few steps in which the second program's title differs from the first's.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"

inline constexpr int kTitleItemCount = 5;

struct TitleLayout {
  Rect ItemRects[kTitleItemCount];      // hit and drawing rectangle of each item
  int32_t ItemSourceY[kTitleItemCount];  // top row of each item's row in the strip
  int32_t CellWidth;                     // one column of the strip: normal, hover, pressed
  int32_t HoverHeight;                   // rows of a hover cell; 0: as tall as its item
  Rect Strip;                            // the normal column, drawn whole into the title
  Rect StripArea;                        // the part of the screen the input step repaints
  // Where the keys put the cursor on an item: (left + CursorX, top + CursorY), or with
  // CursorFromCentre measured from the item's centre.
  bool CursorFromCentre;
  int32_t CursorX, CursorY;
  // The cross-fade that brings the strip in; with RevealMask set it wipes by that mask
  // of the picture folder, loaded as the rule picture.
  int RevealEffect;
  uint32_t RevealMs;
  const char* RevealMask;
  // New game opens the start-from menu once the scene at this index of the unlock flags
  // has been reached; -1: it always starts the first script.
  int StartMenuUnlock;
};

// The pressed look of the quit item, the same in both programs: a fixed part of the
// strip picture, drawn at the item's top-left corner.
inline constexpr Rect kTitleQuitPressed{440, 200, 660, 250};

const TitleLayout& TitleLayoutOf(Program program);
