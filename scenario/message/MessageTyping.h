#pragma once
// The message window's text, laid out by the one text walker. The walker is kept from the
// window's opening to the message's end, so that typing one character a frame, writing
// the rest whole and coming back from a voice start all go on where the text stopped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/text/TextWalker.h"

class ImageHandle;
class Scenario;

inline constexpr uint32_t kTextShadow = 0x00000000;
inline constexpr uint32_t kTextInk = 0x00FFFFFF;

// The window's text: first line at (72, 476), lines 30 pixels apart, 50 bytes a line.
TextLayout MessageWindowLayout(int32_t fontHeight);

// Measures with the one font at the height the walker asks for, which the font then has:
// a height code or a ruby changes the font for the characters after it.
GlyphMeasure& WindowFontMeasure();
// The font at that height (made anew only when it differs).
void UseFontHeight(int32_t height);

class MessageTyping {
  // First: the walker reads it.
  std::string text_;
  int32_t startHeight_;

 public:
  // The walk starts at the text's beginning with the font's height at that moment.
  MessageTyping(std::string_view text, int32_t fontHeight);
  MessageTyping(const MessageTyping&) = delete;
  MessageTyping& operator=(const MessageTyping&) = delete;

  // The text as typed, ending with its zero byte, so every character can be drawn from it.
  const std::string& Text() const { return text_; }
  int32_t StartHeight() const { return startHeight_; }

  TextWalker Walker;
  int32_t RubyStartX = 0;  // where the base text of the open ruby began
};

// How a step of typing ended: a character was drawn, an inline voice code asked for its
// voice to start first, or the text was already done.
enum class StepEnd : uint8_t { Character, Voice, Done };

// One step of typing: the codes and ruby marks before the next character run, then the
// character is drawn, in black one pixel down and right, then in white, with its line
// rule. `one` is the typing of a single character a frame: what is drawn becomes the
// frame's dirty rectangle.
StepEnd TypeStep(Scenario& s, bool one);

// The text typed so far drawn again up to byte `end` (the character placement redraws the
// window): white without shadow, of the codes only the height code applied. The font ends
// at the height the typing continues with.
void RedrawMessageText(Scenario& s, size_t end);
// The same walk over any text into a picture, from the text's start at a height up to
// byte `end`; with `shadow` each character is first drawn in black one pixel down and
// right (a hung character never). The font ends at the height the walk left.
void DrawMessageText(ImageHandle* target, std::string_view text, int32_t startHeight, size_t end, bool shadow);

// The name of the speaker on the plate: from x 81 less 11 for every two bytes past the
// first two, at y 423, in black one pixel down and right, then in white.
void DrawSpeakerName(std::string_view name);
// The same into a picture (a restored game's stage).
void DrawSpeakerName(ImageHandle* target, std::string_view name);
// A name on one row from (x, y) in white, each character as it is (no codes, no breaks),
// first in black one pixel down and right when asked; in the font's height.
void DrawNameRow(ImageHandle* target, std::string_view name, int32_t x, int32_t y, bool shadow);
