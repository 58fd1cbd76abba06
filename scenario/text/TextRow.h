#pragma once
// One row of plain characters: the walker steps through the text character by character
// (no codes, no special glyphs, no line rule) and each is drawn with the font at its
// current height, the pen moving right by the width the font returns. The choice bars,
// the names on the history screens and the recorded choices are drawn this way.
#include <cstdint>
#include <string_view>

class ImageHandle;

// Draws the row with its pen starting at (x, y); the pen's x after the last character.
int32_t DrawTextRow(ImageHandle* target, std::string_view text, int32_t x, int32_t y, uint32_t colour);
