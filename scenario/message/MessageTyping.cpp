/*
 * Turns the items of a TextWalker into pixels, either step by step for the live message or in one
 * go for redraws and names. TypeStep runs codes and ruby marks until a character has been drawn,
 * then copies the walker's position into the Scenario through Sync. DrawMessageText makes a walk
 * of its own and carries out no code but the height code, so repeating it leaves the story
 * untouched. Measuring and drawing share TheFont, which means that a walk changes the font's
 * height as it goes.
 */
#include "scenario/message/MessageTyping.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/message/TextCodes.h"

namespace {

class WindowFont final : public GlyphMeasure {
 public:
  int32_t Advance(const char* sjis, int32_t height) override {
    UseFontHeight(height);
    // Without a target nothing is drawn, and the returned advance serves as the width.
    return TheFont->DrawChar(nullptr, 0, 0, sjis, kTextInk);
  }
};

ImageHandle* Back() { return &Need(BackBuffer, "BackBuffer"); }

const char* CharAt(const std::string& text, const TextItem& item) { return text.c_str() + item.Offset; }

void DrawGlyph(ImageHandle* target, const char* at, const TextItem& item, bool shadow) {
  Font& font = Need(TheFont, "TheFont");
  // The shadow goes first so that the ink covers it where they overlap.
  if (shadow) font.DrawChar(target, item.X + 1, item.Y + 1, at, kTextShadow);
  font.DrawChar(target, item.X, item.Y, at, kTextInk);
}

void DrawGlyph(const std::string& text, const TextItem& item, bool shadow) {
  DrawGlyph(Back(), CharAt(text, item), item, shadow);
}

// Cell n of the special-glyph sheet: 24 pixels wide, side by side, 25 high.
void DrawGaiji(ImageHandle* target, const TextItem& item) {
  // Item value 3 takes the cell from x 72 to 96.
  const int32_t x = 24 * item.Value;
  const Rect cell{x, 0, x + 24, 25};
  target->BltAlpha(GaijiImage.get(), item.X, item.Y, &cell, nullptr, nullptr);
}

void SetDirty(const Rect& r) { Need(TheApp, "TheApp").DirtyRect = r; }

// The story's copy of where the walk stands, which the click icon and a save read.
void Sync(Scenario& s) {
  const TextWalker& w = s.Typing->Walker;
  s.TextIndex = static_cast<uint32_t>(w.Index());
  // The story keeps this count in one byte, so it is clamped to 0..255 before the cast.
  s.LineBytes = static_cast<uint8_t>(std::clamp(w.LineBytes(), 0, 255));
  s.PenX = static_cast<int16_t>(w.PenX());
  s.PenY = static_cast<int16_t>(w.PenY());
  s.RubyOpen = w.RubyOpen() ? 1 : 0;
}

// A forbidden character owed to the line just ended: drawn once in white, no shadow.
void DrawHang(Scenario& s, bool one) {
  TextItem hang;
  // HangPending is asked first, because Next would otherwise take an ordinary item off the walk
  // and lose it.
  if (!s.Typing->Walker.HangPending() || !s.Typing->Walker.Next(hang)) return;
  DrawGlyph(s.Typing->Text(), hang, false);
  const int32_t f = hang.Height;
  // DirtyRect is replaced, not joined, so this one reaches back one height to take in the
  // character drawn just before: with height 24 and X 600 it spans 576 to 648.
  if (one) SetDirty(Rect{hang.X - f, hang.Y, hang.X + 2 * f, hang.Y + f});
}

}  // namespace

TextLayout MessageWindowLayout(int32_t fontHeight) {
  TextLayout layout;  // its defaults are the window's
  layout.FontHeight = fontHeight;
  return layout;
}

GlyphMeasure& WindowFontMeasure() {
  // One shared object will do, since it has no state of its own; the height lives in TheFont.
  static WindowFont measure;
  return measure;
}

void UseFontHeight(int32_t height) {
  Font& font = Need(TheFont, "TheFont");
  if (font.Size() != height) font.CreateFont(height, false);
}

// The text ends before its first zero byte: find gives npos when there is none, and min turns that
// into the full size. The walker is declared after text_, so the string it reads already exists
// when it is built.
MessageTyping::MessageTyping(std::string_view text, int32_t fontHeight)
    : text_(text.substr(0, std::min(text.size(), text.find('\0')))),
      startHeight_(fontHeight),
      Walker(text_, MessageWindowLayout(fontHeight), &WindowFontMeasure()) {}

StepEnd TypeStep(Scenario& s, bool one) {
  MessageTyping& t = *s.Typing;
  TextItem item;
  while (t.Walker.Next(item)) {
    switch (item.Kind) {
      case TextItemKind::Code:
        ExecTextCode(s, t.Text(), item);
        Sync(s);
        // The hold is cleared as it is reported, so it stops the typing once. Sync has already
        // stored the position after the code, and the next step goes on from there.
        if (s.TextCodeVoiceHold) {
          s.TextCodeVoiceHold = 0;
          return StepEnd::Voice;
        }
        continue;
      case TextItemKind::RubyStart:
        t.RubyStartX = item.X;
        s.RubyX = static_cast<int16_t>(item.X);
        s.RubyY = static_cast<int16_t>(item.Y);
        Sync(s);
        continue;
      case TextItemKind::RubyGlyph:
      case TextItemKind::RubyEnd:
        DrawRuby(s, t.Text(), item);
        Sync(s);
        continue;
      case TextItemKind::Speaker:
        continue;  // a speaker line never opens the window
      case TextItemKind::Gaiji: {
        DrawGaiji(Back(), item);
        SetDirty(Rect{item.X - 24, item.Y, item.X + 24, item.Y + item.Height + 1});
        break;
      }
      case TextItemKind::Glyph:
      case TextItemKind::Hang:
        DrawGlyph(t.Text(), item, item.Kind == TextItemKind::Glyph);
        // Two pixels beyond the height make room for the shadow's offset.
        if (one) SetDirty(Rect{item.X, item.Y, item.X + item.Height + 2, item.Y + item.Height + 2});
        break;
    }
    // A mark owed to the line is drawn in the same step, so it never appears a frame later than
    // its character.
    DrawHang(s, one);
    Sync(s);
    return StepEnd::Character;
  }
  Sync(s);
  return StepEnd::Done;
}

void DrawMessageText(ImageHandle* target, std::string_view text, int32_t startHeight, size_t end, bool shadow) {
  TextWalker walker(text, MessageWindowLayout(startHeight), &WindowFontMeasure());
  UseFontHeight(startHeight);
  Font& font = Need(TheFont, "TheFont");
  TextItem item;
  // The first test stops once end has been reached; the last one drops an item that begins at or
  // after end, which can happen when Next passes over marks to find it.
  while (walker.Index() < end && walker.Next(item) && item.Offset < end) {
    const char* at = text.data() + item.Offset;
    switch (item.Kind) {
      case TextItemKind::Glyph:
      case TextItemKind::Hang:
        DrawGlyph(target, at, item, shadow && item.Kind == TextItemKind::Glyph);
        break;
      case TextItemKind::Gaiji:
        DrawGaiji(target, item);
        break;
      case TextItemKind::Code:
        if (item.Char == kHeightCodeLetter) UseFontHeight(item.Value);
        break;
      case TextItemKind::RubyGlyph:
        font.DrawCharSmall(target, item.X, item.Y, at, kTextInk);
        break;
      case TextItemKind::RubyEnd:
        // Brings the font back to the base text's height for the characters after the ruby.
        UseFontHeight(item.Height);
        break;
      case TextItemKind::RubyStart:
      case TextItemKind::Speaker:
        break;
    }
  }
}

void RedrawMessageText(Scenario& s, size_t end) {
  const MessageTyping& t = *s.Typing;
  // Starts from the height the message was opened with, not the present one, so that height codes
  // take effect at the same places as in the typing.
  DrawMessageText(Back(), t.Text(), t.StartHeight(), end, false);
  UseFontHeight(t.Walker.Height());
}

void DrawSpeakerName(ImageHandle* target, std::string_view name) {
  const int32_t bytes = static_cast<int32_t>(name.size());
  // A name of 6 bytes starts at x 81 - 11 * 2 = 59; one of 2 bytes starts at 81.
  DrawNameRow(target, name, 81 - 11 * ((bytes - 2) / 2), 423, true);
}

void DrawNameRow(ImageHandle* target, std::string_view name, int32_t x, int32_t y, bool shadow) {
  TextLayout layout;
  layout.PenX = x;
  layout.PenY = y;
  layout.FontHeight = Need(TheFont, "TheFont").Size();
  layout.LineBudget = INT32_MAX;  // one line, however long
  // With these off, a name that happens to contain code characters is drawn literally.
  layout.Markup = layout.Gaiji = layout.SpeakerLines = layout.ForcedBreaks = false;
  // A view need not end with a zero byte; the copy does, and it outlives the walker that reads it.
  const std::string text(name);
  TextWalker walker(text, layout, &WindowFontMeasure());
  TextItem item;
  while (walker.Next(item))
    if (item.Kind == TextItemKind::Glyph || item.Kind == TextItemKind::Hang)
      DrawGlyph(target, CharAt(text, item), item, shadow);
}

void DrawSpeakerName(std::string_view name) { DrawSpeakerName(Back(), name); }
