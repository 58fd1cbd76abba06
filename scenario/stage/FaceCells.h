#pragma once
// The faces of the characters in the story frames: a character slot's face sheet (in
// FaceFrame) holds cells of its FaceRectTable row's size, five to a row, and a face is
// drawn over the character's face area.
#include <cstdint>
#include <optional>

#include "engine/image/Geometry.h"
#include "engine/image/ImageHandle.h"

class Scenario;

// Loads the face sheet the content names for the character picture into FaceFrame and
// its row into FaceKind; a picture without a sheet empties both.
void LoadFaceSheet(Scenario& s, int slot, const char* picture);

// The cell of face f in the slot's sheet (column f mod 5, row f / 5); none without a
// sheet or with a row outside the table.
std::optional<Rect> FaceCellOf(const Scenario& s, int slot, int face);
// The face area of the slot's character drawn with its left edge at left and top at top.
std::optional<Rect> FaceAreaOf(const Scenario& s, int slot, int32_t left, int32_t top);
// Draws face f of the slot's sheet over its face area by the cell's own opacity; false,
// drawing nothing, without a sheet.
bool DrawFace(const Scenario& s, ImageHandle& stage, int slot, int face, int32_t left, int32_t top);
