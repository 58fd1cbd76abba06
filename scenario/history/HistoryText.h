#pragma once
// An entry of the message history drawn as the log review and the backlog show it: the
// text laid out by the one walker (codes passed over but the height code, ruby over its
// base text, the line rule with a single byte only ending its row at the budget), each
// character in one colour and without shadow; a recorded choice on one row of its own.
#include <cstdint>
#include <string_view>

#include "engine/image/Geometry.h"
#include "scenario/text/TextWalker.h"

class ImageHandle;

struct HistoryTextStyle {
  int32_t PenX = 0, PenY = 0;  // the first row's pen
  int32_t LinePitch = 30;
  int32_t HeightAfterRuby = 24;
  uint32_t Ink = 0;
  uint32_t RubyInk = 0;
  // Special glyphs are drawn from this sheet (the log review); without one the escape and
  // its digits are ordinary characters (the backlog).
  ImageHandle* GaijiSheet = nullptr;
  Rect (*GaijiCell)(int32_t n) = nullptr;
};

inline constexpr uint32_t kRecordedChoiceInk = 0x00F000FF;

// The history records a taken choice as a text that opens with "※".
bool IsRecordedChoice(std::string_view text);

// The walker's settings for the style, starting at the font's current height.
TextLayout HistoryLayout(const HistoryTextStyle& style);

// The text drawn into the picture. The font is left at the height the text ends with.
void DrawHistoryText(ImageHandle* target, std::string_view text, const HistoryTextStyle& style);
