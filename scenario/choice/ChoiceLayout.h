#pragma once
// Where each program draws its options: the bars of the choice picture, their hit areas,
// the text on them, and the steps in which the two programs differ.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"
#include "scenario/Scenario.h"

enum ChoiceLook : uint8_t { kChoiceNormal = 0, kChoiceHover = 1, kChoicePressed = 2, kChoiceLooks = 3 };

struct ChoiceLayout {
  // Bar k (1 to 3) is drawn at (BarX, BarTop + BarPitch x k).
  int32_t BarX;
  int32_t BarTop;
  int32_t BarPitch;
  // The cell of each look in the choice picture; the second program has no pressed look.
  Rect Cells[kChoiceLooks];
  // Where a click or the pointer takes option k: in the first program wider than its bar
  // and reaching above it.
  Rect HitAreas[kChoiceMax];
  // The text's pen: x = TextCentre - 11 x (length / 2), y = the bar's top + TextDrop.
  int32_t TextCentre;
  int32_t TextDrop;
  // A redrawn bar first gets the stage back under it (the first program); the second
  // draws the new look straight over the old.
  bool RestoreUnderBar;
  // The pause after the commit.
  uint32_t CommitSleepMs;

  int32_t BarY(int k) const { return BarTop + BarPitch * k; }
  int32_t BarWidth() const { return Cells[kChoiceNormal].right - Cells[kChoiceNormal].left; }
  int32_t BarHeight() const { return Cells[kChoiceNormal].bottom - Cells[kChoiceNormal].top; }
  bool HasLook(ChoiceLook look) const { return !IsEmpty(Cells[look]); }
};

const ChoiceLayout& ChoiceLayoutOf(Program program);

// The area a moved highlight repaints, and the options' band the commit clears.
inline constexpr Rect kChoiceHighlightArea{127, 140, 672, 400};
inline constexpr Rect kChoiceBand{0, 140, 800, 460};
