#pragma once
// The ending caption (AppMode 22): the story's closing line, drawn on a layer of its own in
// Frame 1, is wiped in from the left over 8 seconds and held until a click, Ctrl, the
// effect skip or 5 seconds; then the stage comes back at once.
#include <cstdint>
#include <string_view>

class ImageHandle;
class Scenario;

inline constexpr int32_t kClosingLineHeight = 38;
inline constexpr int32_t kClosingLineTop = 272;

// Where the line starts: 19 pixels to the left of the centre per character.
int32_t ClosingLineLeft(size_t bytes);
// Draws the Shift-JIS line onto the layer, each character with its grey shadow 2 pixels
// right of and below it; a lone byte at the end is not a character and is left out.
void DrawClosingLine(ImageHandle* layer, std::string_view sjis);

// One frame.
void UpdateEndingCaption(Scenario& s);
