/*
 * Draws one row of text by letting a TextWalker split it into characters while the font decides
 * how far the pen moves. The walker's own pen positions are not used.
 */
#include "scenario/text/TextRow.h"

#include <limits>
#include <string>

#include "engine/core/GlobalObject.h"
#include "engine/font/Font.h"
#include "scenario/text/TextWalker.h"

int32_t DrawTextRow(ImageHandle* target, std::string_view text, int32_t x, int32_t y, uint32_t colour) {
  Font& font = Need(TheFont, "TheFont");
  TextLayout layout;
  layout.PenX = x;
  layout.PenY = y;
  layout.FontHeight = font.Size();
  // A budget this large keeps the row from ending by length.
  layout.LineBudget = std::numeric_limits<int32_t>::max();
  layout.Markup = layout.Gaiji = layout.SpeakerLines = false;
  const std::string row(text);  // each character is read from a zero-terminated text
  TextWalker walker(row, layout);
  TextItem item;
  while (walker.Next(item))
    if (item.Kind == TextItemKind::Glyph) x += static_cast<int16_t>(font.DrawChar(target, x, y, row.c_str() + item.Offset, colour));
  // An empty text returns the starting x unchanged.
  return x;
}
