/*
 * Draws a history entry by letting TextWalker split it into placed items and drawing them one by
 * one. The walker decides the positions; this code supplies the ink, the font height and the gaiji
 * cells. Nothing is kept between calls except the height left in the shared font.
 */
#include "scenario/history/HistoryText.h"

#include <string>

#include "engine/core/GlobalObject.h"
#include "engine/font/Font.h"
#include "engine/image/ImageHandle.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/text/TextRules.h"

bool IsRecordedChoice(std::string_view text) { return PairAt(text, 0) == kChoiceMark; }

TextLayout HistoryLayout(const HistoryTextStyle& style) {
  TextLayout layout;
  layout.PenX = style.PenX;
  layout.PenY = style.PenY;
  layout.LinePitch = style.LinePitch;
  // Layout starts from the font's present height, so the caller selects the height before drawing.
  layout.FontHeight = Need(TheFont, "TheFont").Size();
  layout.HeightAfterRuby = style.HeightAfterRuby;
  // Both parts are required, as drawing a gaiji copies from the sheet and calls GaijiCell.
  layout.Gaiji = style.GaijiSheet != nullptr && style.GaijiCell != nullptr;
  layout.SpeakerLines = false;
  layout.OneByte = OneByteRule::LimitOnly;
  return layout;
}

void DrawHistoryText(ImageHandle* target, std::string_view text, const HistoryTextStyle& style) {
  Font& font = Need(TheFont, "TheFont");
  const std::string entry(text);  // each character is read from a zero-terminated text
  TextWalker walker(entry, HistoryLayout(style), &WindowFontMeasure());
  TextItem item;
  while (walker.Next(item)) {
    const char* at = entry.c_str() + item.Offset;
    switch (item.Kind) {
      case TextItemKind::Glyph:
      case TextItemKind::Hang:
        font.DrawChar(target, item.X, item.Y, at, style.Ink);
        break;
      case TextItemKind::Gaiji: {
        const Rect cell = style.GaijiCell(item.Value);
        target->BltAlpha(style.GaijiSheet, item.X, item.Y, &cell, nullptr, nullptr);
        break;
      }
      case TextItemKind::Code:
        // Height codes are the only ones acted on; others, such as voice codes, draw nothing.
        if (item.Char == kHeightCodeLetter) UseFontHeight(item.Value);
        break;
      case TextItemKind::RubyGlyph:
        font.DrawChar24(target, item.X, item.Y, at, style.RubyInk);
        break;
      case TextItemKind::RubyEnd:
        // Returns the font to the height the walker gives for the text after the ruby.
        UseFontHeight(item.Height);
        break;
      case TextItemKind::RubyStart:
      case TextItemKind::Speaker:
        break;
    }
  }
}
