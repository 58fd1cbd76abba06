/*
 * Turns message text into positioned items, one step at a time. Next handles plain pairs itself
 * and passes everything else to NextMarked, which settles owed hangs and open ruby text before it
 * looks at the next byte. Fill produces the same items in bulk, running a tight loop over plain
 * pairs and falling back to Next wherever the line rule or a mark may apply. All of them advance
 * the same byte index, pen and line count, so calls can be mixed.
 */
#include "scenario/text/TextWalker.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/font/Font.h"
#include "scenario/text/TextRules.h"

namespace {

// strchr also finds the terminator of the letter list, so a zero byte has to be excluded first.
bool IsCodeLetter(char c) { return c != '\0' && std::strchr(kTextCodeLetters, c) != nullptr; }

}  // namespace

size_t TextCodeEnd(std::string_view text, size_t at) {
  if (at + 1 >= text.size()) return text.size();
  if (!IsCodeLetter(text[at + 1])) return at + 2;
  // A code without its closing "#" is none: its mark and letter are passed over as for a
  // letter that names no code, and the rest is text.
  const size_t close = text.find('#', at + 2);
  // For "#s32#" at 0 the search starts at 2, finds the closing mark at 4 and returns 5.
  return close == std::string_view::npos ? at + 2 : close + 1;
}

int32_t ParseTextNumber(std::string_view digits) {
  size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  int64_t value = 0;
  // Capping at 2^32 on each digit keeps the 64-bit value from overflowing on long input, yet stays
  // beyond the 32-bit range so that the clamp below still saturates.
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (digits[i] - '0'), int64_t{1} << 32);
  value = negative ? -value : value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The walker keeps a view of the text and a pointer to the measure, so both must outlive it; the
// layout is copied. Without a zero byte find gives npos, and min picks the full size.
TextWalker::TextWalker(std::string_view text, const TextLayout& layout, GlyphMeasure* measure)
    : text_(text.substr(0, std::min(text.size(), text.find('\0')))),
      layout_(layout),
      measure_(measure),
      x_(layout.PenX),
      y_(layout.PenY),
      height_(layout.FontHeight) {}

bool TextWalker::Done() const {
  // A hang or ruby text still in progress yields further items, so neither may count as done.
  return !hangPending_ && !inRubyText_ && (i_ >= text_.size() || speakerDone_);
}

int32_t TextWalker::Measure(size_t at, int32_t height) {
  if (measure_) return measure_->Advance(text_.data() + at, height);
  return IsLeadByte(text_.data() + at) ? height : height / 2;
}


// Only describes the character at i_; the caller moves the index and the pen, because a hang and a
// normal glyph advance differently.
inline void TextWalker::Glyph(TextItem& item, TextItemKind kind, size_t bytes) {
  item.Kind = kind;
  item.Offset = static_cast<uint32_t>(i_);
  item.Bytes = static_cast<uint32_t>(bytes);
  item.Char = bytes == 2 ? PairAt(text_, i_) : static_cast<unsigned char>(text_[i_]);
  item.X = x_;
  item.Y = y_;
  item.Height = height_;
  item.Width = measure_ ? measure_->Advance(text_.data() + i_, height_) : bytes == 2 ? height_ : height_ / 2;
}

void TextWalker::Gaiji(TextItem& item) {
  item.Kind = TextItemKind::Gaiji;
  item.Offset = static_cast<uint32_t>(i_);
  item.Char = kGaijiMark;
  // A digit missing at the text's end counts as a zero digit.
  auto digit = [&](size_t at) { return at < text_.size() ? text_[at] - '0' : 0; };
  // The digits "07" give 7 and "12" give 12; the result is kept to one byte.
  item.Value = (10 * digit(i_ + 2) + digit(i_ + 3)) & 0xFF;
  item.Bytes = static_cast<uint32_t>(std::min<size_t>(4, text_.size() - i_));
  item.X = x_;
  item.Y = y_;
  item.Height = height_;
  item.Width = layout_.GaijiWidth;
}

void TextWalker::Code(TextItem& item) {
  const size_t end = TextCodeEnd(text_, i_);
  item.Kind = TextItemKind::Code;
  item.Offset = static_cast<uint32_t>(i_);
  item.Bytes = static_cast<uint32_t>(end - i_);
  item.Char = i_ + 1 < text_.size() ? static_cast<unsigned char>(text_[i_ + 1]) : 0;
  if (item.Char == kHeightCodeLetter && end - i_ >= 3 && text_[end - 1] == '#') {
    // For "#s32#" the parser sees "32#" and stops at the mark. The test above demands a closed
    // code, so an unclosed "#s" leaves the height alone.
    item.Value = std::clamp(ParseTextNumber(text_.substr(i_ + 2, end - i_ - 2)), Font::kMinHeight,
                            Font::kMaxHeight);
    // Set before the item's Height is filled in, so the code item already reports the new height.
    // A code moves neither the pen nor the line's byte count.
    height_ = item.Value;
  }
  item.X = x_;
  item.Y = y_;
  item.Height = height_;
  i_ = end;
}

void TextWalker::RubyText(TextItem& item) {
  if (i_ < rubyEnd_) {
    // Limited to the ruby's end, so that a lead byte just before ">" does not swallow the mark.
    const size_t bytes = std::min(CharBytesAt(text_, i_), rubyEnd_ - i_);
    item.Kind = TextItemKind::RubyGlyph;
    item.Offset = static_cast<uint32_t>(i_);
    item.Bytes = static_cast<uint32_t>(bytes);
    item.Char = bytes == 2 ? PairAt(text_, i_) : static_cast<unsigned char>(text_[i_]);
    item.X = rubyX_;
    item.Y = rubyY_;
    item.Height = layout_.RubyHeight;
    item.Width = Measure(i_, layout_.RubyHeight);
    // Ruby text has its own pen; the base pen and the line budget are untouched.
    rubyX_ += item.Width;
    i_ += bytes;
    return;
  }
  inRubyText_ = false;
  height_ = layout_.HeightAfterRuby;
  item.Kind = TextItemKind::RubyEnd;
  item.Offset = static_cast<uint32_t>(i_);
  item.Bytes = i_ < text_.size() ? 1 : 0;
  item.X = rubyX_;
  item.Y = rubyY_;
  item.Height = height_;
  i_ = std::min(text_.size(), i_ + 1);
}

bool TextWalker::NextMarked(TextItem& item) {
  // The branches below fill in only the fields they need, so leftovers from the caller's previous
  // item are cleared first.
  item = TextItem{};
  item.Line = line_;
  // Comes first because the hung character still belongs to the line just filled; only after it
  // does the line end. It is always a pair, since only a pair can be forbidden.
  if (hangPending_) {
    hangPending_ = false;
    Glyph(item, TextItemKind::Hang, 2);
    i_ += 2;
    NewLine();
    return true;
  }
  if (inRubyText_) {
    RubyText(item);
    return true;
  }
  if (i_ >= text_.size() || speakerDone_) return false;

  if (i_ == 0 && layout_.SpeakerLines && IsSpeakerLine(text_)) {
    speakerDone_ = true;
    item.Kind = TextItemKind::Speaker;
    item.Offset = 2;
    item.Bytes = static_cast<uint32_t>(text_.size() - 2);
    item.X = x_;
    item.Y = y_;
    item.Height = height_;
    i_ = text_.size();
    return true;
  }

  const char c = text_[i_];
  if (layout_.Markup && c == '#') {
    Code(item);
    return true;
  }
  if (layout_.Markup && c == '<') {
    // Ruby is written as "<base<ruby>": the first mark records the pen over which the ruby will
    // sit, the base follows as ordinary characters, and the second mark starts the ruby text.
    if (!rubyOpen_) {
      rubyOpen_ = true;
      rubyX_ = x_;
      rubyY_ = y_ - layout_.RubyRise;
      item.Kind = TextItemKind::RubyStart;
      item.Offset = static_cast<uint32_t>(i_);
      item.Bytes = 1;
      item.X = rubyX_;
      item.Y = rubyY_;
      item.Height = height_;
      ++i_;
      return true;
    }
    rubyOpen_ = false;
    const size_t close = text_.find('>', i_ + 1);
    ++i_;
    // Without its ">" there is no ruby: the rest is text.
    if (close == std::string_view::npos) return NextMarked(item);
    rubyEnd_ = close;
    // Jumping to the ">" makes RubyText report RubyEnd straight away, so the height is still
    // reset.
    if (!layout_.Ruby) i_ = rubyEnd_;
    inRubyText_ = true;
    RubyText(item);
    return true;
  }

  const size_t bytes = CharBytesAt(text_, i_);
  if (bytes == 2 && layout_.Gaiji && PairAt(text_, i_) == kGaijiMark) {
    Gaiji(item);
    i_ += item.Bytes;
    x_ += item.Width;
    // The line is charged the layout's figure, not the bytes actually consumed.
    lineBytes_ += layout_.GaijiBytes;
  } else {
    Glyph(item, TextItemKind::Glyph, bytes);
    i_ += bytes;
    x_ += item.Width;
    lineBytes_ += static_cast<int32_t>(bytes);
  }
  // Must follow the updates above: the line rule reads the next character at i_ and may reset the
  // pen and the byte count.
  AfterCharacter(bytes == 1);
  return true;
}

size_t TextWalker::Fill(TextItem* items, size_t capacity) {
  size_t n = 0;
  while (n < capacity) {
    // Plain pairs in a row, with the walk's state in locals; the line rule's rare steps
    // and every other item go through Next.
    size_t i = i_;
    int32_t x = x_, lineBytes = lineBytes_;
    const int32_t y = y_, line = line_, height = height_;
    const size_t size = text_.size();
    const char* text = text_.data();
    // Stopping 2 short keeps the line rule out of the loop. With a budget of 50, a pair starting
    // at 46 ends at 48 and needs no check; the one starting at 48 reaches 50 and goes through
    // Next.
    const int32_t budget = layout_.LineBudget - 2;
    // Zero can never equal a pair here, as its first byte is at least 0x80.
    const uint16_t gaiji = layout_.Gaiji ? kGaijiMark : 0;
    GlyphMeasure* const measure = measure_;
    // The first character is left to Next, where a speaker line is recognised.
    if (!hangPending_ && !inRubyText_ && i > 0) {
      while (n < capacity && i + 3 < size && static_cast<unsigned char>(text[i]) >= 0x80 && lineBytes < budget) {
        const uint16_t pair =
            static_cast<uint16_t>(static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]));
        const uint16_t next =
            static_cast<uint16_t>(static_cast<unsigned char>(text[i + 2]) << 8 | static_cast<unsigned char>(text[i + 3]));
        if (pair == gaiji || next == kLineBreakMark) break;
        const int32_t width = measure ? measure->Advance(text + i, height) : height;
        items[n++] = TextItem{TextItemKind::Glyph, static_cast<uint32_t>(i), 2, pair, 0, x, y, line, width, height};
        i += 2;
        x += width;
        lineBytes += 2;
      }
      // Written back before Next is called, because it works on the members.
      i_ = i;
      x_ = x;
      lineBytes_ = lineBytes;
    }
    // Capacity is tested first, so items[n] is never reached past the end of the array.
    if (n == capacity || !Next(items[n])) break;
    ++n;
  }
  return n;
}
