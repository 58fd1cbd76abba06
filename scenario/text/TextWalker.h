#pragma once
// The one layout of message text: for a Shift-JIS text and the settings of the drawer, it
// yields each character with its pen position, line and width, and reports the inline
// codes, ruby marks, ruby text, special glyphs and speaker lines so the drawer can act on
// them. The message window, its redraw, the log review, the backlog, the save restore and
// the epilogue all draw through it.
//
// Items come one per call, so a drawer that types a character per frame keeps the walker
// between frames, and a code that changes the font (acted on by the drawer) takes effect
// before the next character is measured.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario/text/TextRules.h"

// Width of one character at a font height. Drawers measure with their font; without a
// measure every pair is `height` wide and a single byte half of it.
class GlyphMeasure {
 public:
  virtual int32_t Advance(const char* sjis, int32_t height) = 0;

 protected:
  ~GlyphMeasure() = default;
};

// What the line rule does after a single-byte character: the message window applies the
// forced break and the hang to it as to a pair; the history screens and the epilogue only
// end the line at the budget.
enum class OneByteRule : uint8_t { Full, LimitOnly };

struct TextLayout {
  int32_t PenX = 72;  // the pen of the first character; every line starts at this x
  int32_t PenY = 476;
  int32_t LinePitch = 30;   // from one line's pen y to the next
  int32_t LineBudget = 50;  // bytes before the line ends (a pair counts 2)
  int32_t FontHeight = 24;  // height at the start; a height code changes it
  int32_t RubyHeight = 12;
  int32_t HeightAfterRuby = 24;  // every ruby sets the font back to this
  int32_t RubyRise = 10;         // the ruby's pen lies this far above its base text's pen
  int32_t GaijiWidth = 24;
  int32_t GaijiBytes = 4;  // what a special glyph counts on its line, its digits included
  bool Markup = true;      // "#" codes and "<" ruby marks are markup; off: characters
  bool Ruby = true;        // ruby text reported glyph by glyph; off: only passed over
  bool Gaiji = true;       // "∬" and two digits is a cell of the glyph sheet; off: characters
  bool SpeakerLines = true;  // a text opening with "＃" yields only the name
  bool ForcedBreaks = true;  // "＄" after a character ends the line; off: it is a character
  OneByteRule OneByte = OneByteRule::Full;
};

enum class TextItemKind : uint8_t {
  Glyph,      // a character at (X, Y): Char is its pair or its byte
  Hang,       // a line-start-forbidden character drawn at the end of the line it would open
  Gaiji,      // special glyph: Value is the cell number
  Code,       // "#letter...#": Char is the letter; for the height code Value is the height
  RubyStart,  // the first "<": (X, Y) is where the ruby text will go
  RubyGlyph,  // a character of the ruby text, at the ruby's height
  RubyEnd,    // after ">": the font is back at HeightAfterRuby
  Speaker,    // the whole text is a speaker line; Offset and Bytes give the name
};

struct TextItem {
  TextItemKind Kind = TextItemKind::Glyph;
  uint32_t Offset = 0;  // first byte of the item in the text
  uint32_t Bytes = 0;   // bytes it covers
  uint16_t Char = 0;
  int32_t Value = 0;
  int32_t X = 0, Y = 0;  // the pen before the item
  int32_t Line = 0;      // from 0
  int32_t Width = 0;     // how far the item moves its pen (a hang: its width; its pen stays)
  int32_t Height = 0;    // font height the item is drawn at
};

inline constexpr char kTextCodeLetters[] = "sfbvp";
inline constexpr char kHeightCodeLetter = 's';

class TextWalker {
 public:
  // The text ends at its first zero byte or at the end of the view.
  TextWalker(std::string_view text, const TextLayout& layout, GlyphMeasure* measure = nullptr);

  // The next item; false once the text is done.
  bool Next(TextItem& item);
  // The same for anything but a plain pair.
  bool NextMarked(TextItem& item);
  // The next items, as many as fit (the same items Next would give, in order); 0 once the
  // text is done. Whole texts are laid out this way, the pen kept in registers.
  size_t Fill(TextItem* items, size_t capacity);

  // A hang is owed to the glyph just yielded: the next item is that hang.
  bool HangPending() const { return hangPending_; }
  bool Done() const;

  // Where the walk stands: the next byte, the pen, the bytes on the line.
  size_t Index() const { return i_; }
  int32_t PenX() const { return x_; }
  int32_t PenY() const { return y_; }
  int32_t Line() const { return line_; }
  int32_t LineBytes() const { return lineBytes_; }
  int32_t Height() const { return height_; }
  bool RubyOpen() const { return rubyOpen_; }
  std::string_view Text() const { return text_; }

 private:
  int32_t Measure(size_t at, int32_t height);
  void Glyph(TextItem& item, TextItemKind kind, size_t bytes);
  void Gaiji(TextItem& item);
  void Code(TextItem& item);
  void RubyText(TextItem& item);
  void AfterCharacter(bool single);
  void NewLine();

  std::string_view text_;
  TextLayout layout_;
  GlyphMeasure* measure_;
  size_t i_ = 0;
  int32_t x_, y_, line_ = 0, lineBytes_ = 0, height_;
  bool rubyOpen_ = false;
  int32_t rubyX_ = 0, rubyY_ = 0;
  size_t rubyEnd_ = 0;  // inside ruby text: where its ">" lies
  bool inRubyText_ = false;
  bool hangPending_ = false;
  bool speakerDone_ = false;
};

// Most of a message is plain pairs: they take the short way, here so that a drawer's loop
// keeps them inline. The walker's state is settled before the item is written.
inline bool TextWalker::Next(TextItem& item) {
  const size_t i = i_;
  if (hangPending_ || inRubyText_ || i == 0 || i + 1 >= text_.size() || static_cast<unsigned char>(text_[i]) < 0x80)
    return NextMarked(item);
  const uint16_t pair = static_cast<uint16_t>(static_cast<unsigned char>(text_[i]) << 8 |
                                              static_cast<unsigned char>(text_[i + 1]));
  if (pair == kGaijiMark && layout_.Gaiji) return NextMarked(item);
  const int32_t x = x_, y = y_, line = line_, height = height_;
  const int32_t width = measure_ ? measure_->Advance(text_.data() + i, height) : height;
  i_ = i + 2;
  x_ = x + width;
  lineBytes_ += 2;
  AfterCharacter(false);
  item = TextItem{TextItemKind::Glyph, static_cast<uint32_t>(i), 2, pair, 0, x, y, line, width, height};
  return true;
}

// The line rule, right after a drawn character: a forced break ends the line and is
// passed over; at the budget a forbidden character hangs at the line's end, then the
// line ends either way. The hung character is followed by no second hang.
inline void TextWalker::AfterCharacter(bool single) {
  if (single && layout_.OneByte == OneByteRule::LimitOnly) {
    if (lineBytes_ >= layout_.LineBudget) NewLine();
    return;
  }
  const uint16_t next = PairAt(text_, i_);
  if (next == kLineBreakMark && layout_.ForcedBreaks) {
    i_ += 2;
    NewLine();
  } else if (lineBytes_ >= layout_.LineBudget) {
    if (IsLineStartForbiddenPair(next))
      hangPending_ = true;
    else
      NewLine();
  }
}

inline void TextWalker::NewLine() {
  x_ = layout_.PenX;
  y_ += layout_.LinePitch;
  lineBytes_ = 0;
  ++line_;
}

// The byte after the code that opens at `at` ("#"): after its closing "#" for the five
// code letters, two bytes on for any other letter and for a code that never closes;
// never past the text's end.
size_t TextCodeEnd(std::string_view text, size_t at);
// The signed decimal number at the start of `digits` (an optional sign, then digits;
// 0 without any), saturated to 32 bits.
int32_t ParseTextNumber(std::string_view digits);
