/*
 * Loads a character's face sheet into its slot and works out which cell to copy and where it
 * lands. LoadFaceSheet has to come first, since it fills FaceFrame and FaceKind, from which RowOf
 * finds the cell size and offset for the drawing functions.
 */
#include "scenario/stage/FaceCells.h"

#include "engine/core/GlobalObject.h"
#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/content/FaceRectTable.h"
#include "scenario/content/GameContent.h"
#include "scenario/stage/StagePictures.h"

namespace {
constexpr int kFacesPerRow = 5;

bool IsFaceSlot(int slot) { return slot >= 0 && slot < kFaceFrameCount; }

// Gives nothing for a slot out of range, a slot without a sheet, or a kind past the table.
std::optional<FaceRect> RowOf(const Scenario& s, int slot) {
  if (!IsFaceSlot(slot) || !FaceFrame[size_t(slot)] || s.FaceKind[slot] >= kFaceRectRows) return std::nullopt;
  return FaceRectTable[s.FaceKind[slot]];
}
}  // namespace

void LoadFaceSheet(Scenario& s, int slot, const char* picture) {
  if (!IsFaceSlot(slot)) return;
  const FaceSheet* sheet = Need(TheGameContent, "TheGameContent").FaceSheetOf(FileNameOf(picture));
  auto& face = FaceFrame[size_t(slot)];
  if (!sheet) {
    face.reset();
    // Kind 0 does not mean "no sheet"; the empty FaceFrame entry does.
    s.FaceKind[slot] = 0;
    return;
  }
  LoadPicture(face, DataFolderPath(kFolderCharacters, sheet->Sheet).c_str());
  s.FaceKind[slot] = sheet->Kind;
}

// Face 7 with cells 96 by 80 is column 2, row 1: the rectangle from (192, 80) to (288, 160).
std::optional<Rect> FaceCellOf(const Scenario& s, int slot, int face) {
  const auto row = RowOf(s, slot);
  if (!row || face < 0) return std::nullopt;
  const int32_t x = (face % kFacesPerRow) * row->w;
  const int32_t y = (face / kFacesPerRow) * row->h;
  return Rect{x, y, x + row->w, y + row->h};
}

// The row's x and y are offsets from the character's top left corner.
std::optional<Rect> FaceAreaOf(const Scenario& s, int slot, int32_t left, int32_t top) {
  const auto row = RowOf(s, slot);
  if (!row) return std::nullopt;
  return Rect{left + row->x, top + row->y, left + row->x + row->w, top + row->y + row->h};
}

bool DrawFace(const Scenario& s, ImageHandle& stage, int slot, int face, int32_t left, int32_t top) {
  const auto cell = FaceCellOf(s, slot, face);
  const auto area = FaceAreaOf(s, slot, left, top);
  if (!cell || !area) return false;
  // Having a cell implies that the slot is valid and its sheet loaded.
  stage.BltAlpha(FaceFrame[size_t(slot)].get(), area->left, area->top, &*cell, nullptr, nullptr);
  return true;
}
