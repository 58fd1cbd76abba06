#pragma once
// Where a character's face lies and how large one cell of its face sheet is, by the row a
// face sheet names: x from the character picture's left edge, y from the screen's top, w x h
// the cell. The same in both programs; rows come in runs.
#include <array>
#include <cstdint>

#include "scenario/content/ContentShape.h"

struct FaceRect {
  int16_t x, y, w, h;
};

namespace face_rects_detail {
struct Run {
  int first, last;
  FaceRect rect;
};
inline constexpr Run kRuns[] = {
    {0, 7, {190, 138, 131, 110}},   {8, 11, {176, 87, 121, 128}},   {12, 15, {253, 92, 99, 99}},
    {16, 19, {204, 111, 102, 102}}, {20, 27, {206, 98, 88, 107}},   {28, 31, {172, 36, 103, 201}},
    {32, 35, {191, 86, 108, 144}},  {36, 39, {198, 157, 107, 109}}, {40, 47, {193, 87, 105, 126}},
    {48, 51, {180, 140, 128, 132}}, {52, 55, {176, 87, 121, 128}},  {56, 59, {193, 87, 105, 126}},
    {60, 63, {208, 147, 182, 205}}, {64, 67, {168, 97, 191, 244}},  {68, 71, {180, 112, 171, 228}},
    {72, 75, {209, 117, 169, 221}}, {76, 79, {206, 167, 172, 204}}, {80, 87, {222, 123, 154, 188}},
};
constexpr std::array<FaceRect, kFaceRectRows> Build() {
  std::array<FaceRect, kFaceRectRows> table{};
  for (const Run& run : kRuns)
    for (int row = run.first; row <= run.last; ++row) table[row] = run.rect;
  return table;
}
}  // namespace face_rects_detail

inline constexpr std::array<FaceRect, kFaceRectRows> FaceRectTable = face_rects_detail::Build();
static_assert(FaceRectTable[87].x == 222 && FaceRectTable[60].h == 205);
