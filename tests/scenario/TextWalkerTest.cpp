#include "scenario/text/TextWalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/text/TextRules.h"
#include "tests/scenario/SjisText.h"

using namespace sjis;

namespace {

std::vector<TextItem> Walk(const std::string& text, const TextLayout& layout = {},
                           GlyphMeasure* measure = nullptr) {
  TextWalker walker(text, layout, measure);
  std::vector<TextItem> items;
  TextItem item;
  while (walker.Next(item)) {
    items.push_back(item);
    if (items.size() > 4 * text.size() + 4) break;  // a walk that never ends fails below
  }
  EXPECT_TRUE(walker.Done());
  return items;
}

std::vector<TextItem> Drawn(const std::vector<TextItem>& items) {
  std::vector<TextItem> out;
  for (const TextItem& i : items)
    if (i.Kind == TextItemKind::Glyph || i.Kind == TextItemKind::Hang || i.Kind == TextItemKind::Gaiji)
      out.push_back(i);
  return out;
}

TEST(TextRules, PredicatesReadPairsWithTheLeadByteHigh) {
  const std::string forbidden = Pairs({0x8141, 0x8142, 0x8149, 0x816A, 0x8176, 0x8178, 0x8199, 0x81F4, 0x8148,
                                       0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82E1, 0x82E3, 0x82E5, 0x82C1,
                                       0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362});
  for (size_t i = 0; i < forbidden.size(); i += 2) EXPECT_TRUE(IsLineStartForbidden(forbidden.c_str() + i)) << i;
  for (uint16_t other : {A, Kan, uint16_t(0x82A2), uint16_t(0x8341), Dollar})
    EXPECT_FALSE(IsLineStartForbidden(Pairs({other}).c_str())) << std::hex << other;
  EXPECT_TRUE(IsFullwidthNumberSign(Pairs({Sharp}).c_str()));
  EXPECT_TRUE(IsLineBreakCode(Pairs({Dollar}).c_str()));
  EXPECT_FALSE(IsLineBreakCode("#"));
  // The terminator matches nothing; a single-byte katakana byte pairs with the next byte.
  EXPECT_EQ(PairAt(""), 0);
  EXPECT_EQ(PairAt("\xB1\x41"), 0xB141);
  EXPECT_EQ(PairAt(std::string_view("\x82", 1), 0), 0);
}

TEST(TextRules, SpeakerLineOnlyWhenTheMarkComesFirst) {
  const std::string line = Pairs({Sharp}) + "Name";
  EXPECT_TRUE(IsSpeakerLine(line));
  EXPECT_EQ(SpeakerNameOf(line), "Name");
  EXPECT_FALSE(IsSpeakerLine(Pairs({A, Sharp})));
  EXPECT_TRUE(IsSpeakerLine(Pairs({Sharp})));  // a bare mark: a speaker with an empty name
  EXPECT_EQ(SpeakerNameOf(Pairs({Sharp})), "");
}

TEST(TextWalker, TwentyFiveWideCharactersThenAForbiddenOneHangIt) {
  const auto items = Drawn(Walk(Repeat(A, 25) + Pairs({Maru, Kan})));
  ASSERT_EQ(items.size(), 27u);
  EXPECT_EQ(items[24].X, 72 + 24 * 24);
  EXPECT_EQ(items[25].Kind, TextItemKind::Hang);
  EXPECT_EQ(items[25].Char, Maru);
  EXPECT_EQ(items[25].X, 72 + 25 * 24);  // after the 25th, past the budget
  EXPECT_EQ(items[25].Line, 0);
  EXPECT_EQ(items[25].Y, 476);
  EXPECT_EQ(items[26].Char, Kan);
  EXPECT_EQ(items[26].Line, 1);
  EXPECT_EQ(items[26].X, 72);
  EXPECT_EQ(items[26].Y, 506);
}

TEST(TextWalker, TwentyFiveWideCharactersThenAnOrdinaryOneWrap) {
  const auto items = Drawn(Walk(Repeat(A, 25) + Pairs({A})));
  ASSERT_EQ(items.size(), 26u);
  EXPECT_EQ(items[25].Kind, TextItemKind::Glyph);
  EXPECT_EQ(items[25].Line, 1);
  EXPECT_EQ(items[25].X, 72);
}

TEST(TextWalker, NeverASecondHang) {
  const auto items = Drawn(Walk(Repeat(A, 25) + Pairs({Maru, Ten, A})));
  ASSERT_EQ(items.size(), 28u);
  EXPECT_EQ(items[25].Kind, TextItemKind::Hang);
  EXPECT_EQ(items[26].Kind, TextItemKind::Glyph);  // the next line starts with it
  EXPECT_EQ(items[26].Char, Ten);
  EXPECT_EQ(items[26].Line, 1);
  EXPECT_EQ(items[26].X, 72);
  EXPECT_EQ(items[27].X, 96);
}

TEST(TextWalker, ALineEndsAtTheBudgetNeverInsideAPair) {
  const auto items = Drawn(Walk(std::string(49, 'a') + Pairs({A, Kan})));
  ASSERT_EQ(items.size(), 51u);
  EXPECT_EQ(items[49].Line, 0);  // 49 + 2 = 51 bytes on the first line
  EXPECT_EQ(items[50].Line, 1);
  EXPECT_EQ(items[50].X, 72);
}

TEST(TextWalker, ForcedBreakOnlyAfterADrawnCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> lines;  // line of each drawn item
  };
  const std::vector<Case> cases = {
      {"after a character", Pairs({A, Dollar, Kan}), {0, 1}},
      {"first in the text", Pairs({Dollar, Kan}), {0, 0}},
      {"after a code", Pairs({A}) + "#s20#" + Pairs({Dollar, Kan}), {0, 0, 0}},
      {"after a ruby mark", Pairs({A}) + "<" + Pairs({Dollar, Kan}), {0, 0, 0}},
      {"after a hang", Repeat(A, 25) + Pairs({Maru, Dollar, Kan}), std::vector<int>(26, 0)},
  };
  for (const Case& c : cases) {
    std::vector<int> lines;
    for (const TextItem& i : Drawn(Walk(c.text))) lines.push_back(i.Line);
    std::vector<int> expected = c.lines;
    if (std::string(c.name) == "after a hang") expected.insert(expected.end(), {1, 1});
    EXPECT_EQ(lines, expected) << c.name;
  }
  // The break itself is passed over: the character after it is at the next line's start.
  const auto items = Drawn(Walk(Pairs({A, Dollar, Kan})));
  EXPECT_EQ(items[1].X, 72);
  EXPECT_EQ(items[1].Offset, 4u);
}

TEST(TextWalker, SpeakerLineYieldsOnlyTheName) {
  const std::string text = Pairs({Sharp, Kan, A});
  const auto items = Walk(text);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Kind, TextItemKind::Speaker);
  EXPECT_EQ(text.substr(items[0].Offset, items[0].Bytes), Pairs({Kan, A}));
  // A drawer that shows the mark as a character (the name plate) asks for no speaker lines.
  TextLayout plain;
  plain.SpeakerLines = false;
  EXPECT_EQ(Drawn(Walk(text, plain)).size(), 3u);
}

TEST(TextWalker, LeadByteBeforeTheEndCountsOneByteAndStops) {
  for (const std::string& text : {Pairs({A}) + "\x82", std::string("\x81"), Repeat(A, 25) + "\x81"}) {
    const auto items = Drawn(Walk(text));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().Bytes, 1u);
    EXPECT_EQ(items.back().Offset + 1, text.size());
  }
  // The text ends at its first zero byte.
  EXPECT_EQ(Drawn(Walk(std::string("ab\0cd", 5))).size(), 2u);
}

TEST(TextWalker, SpecialGlyphsAreCellsOfTheSheet) {
  const auto items = Drawn(Walk(Pairs({A, Gaiji}) + "07" + Pairs({Kan})));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].Kind, TextItemKind::Gaiji);
  EXPECT_EQ(items[1].Value, 7);
  EXPECT_EQ(items[1].Bytes, 4u);
  EXPECT_EQ(items[1].Width, 24);
  EXPECT_EQ(items[2].X, 72 + 48);
  // The escape counts four bytes: 23 pairs and one escape fill the line.
  const auto full = Drawn(Walk(Repeat(A, 23) + Pairs({Gaiji}) + "99" + Pairs({A})));
  EXPECT_EQ(full[23].Value, 99);
  EXPECT_EQ(full[24].Line, 1);
  // Digits missing at the end count as zeros; nothing past the text is read.
  const auto cut = Drawn(Walk(Pairs({Gaiji}) + "3"));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].Value, 30);
  EXPECT_EQ(cut[0].Bytes, 3u);
  // Where the sheet has no meaning, the escape and its digits are characters.
  TextLayout plain;
  plain.Gaiji = false;
  EXPECT_EQ(Drawn(Walk(Pairs({Gaiji}) + "07", plain)).size(), 3u);
}

TEST(TextWalker, CodesAreReportedAndTheHeightCodeApplies) {
  struct Case {
    std::string text;
    char letter;
    size_t bytes;
  };
  for (const Case& c : std::vector<Case>{{"#s32#", 's', 5},
                                         {"#f(1)[2]#", 'f', 9},
                                         {"#b(0)se01.ogg#", 'b', 14},
                                         {"#v(0)abc0001#", 'v', 13},
                                         {"#p(1)[0]400:(2)[1]200#", 'p', 22},
                                         {"#zq", 'z', 2},
                                         {"#s40", 's', 2}}) {  // unclosed: no code, the rest is text
    const auto items = Walk(c.text + Pairs({A}));
    ASSERT_GE(items.size(), 1u) << c.text;
    EXPECT_EQ(items[0].Kind, TextItemKind::Code) << c.text;
    EXPECT_EQ(items[0].Char, c.letter) << c.text;
    EXPECT_EQ(items[0].Bytes, c.bytes) << c.text;
  }
  // A code letter that names no code: the rest is typed as text; so is the rest of a
  // code that never closes, at the height before it.
  EXPECT_EQ(Drawn(Walk("#zab")).size(), 2u);
  const auto unclosed = Drawn(Walk("#s40" + Pairs({A})));
  ASSERT_EQ(unclosed.size(), 3u);
  EXPECT_EQ(unclosed[2].Height, 24);
  // The height code changes the height of what follows, clamped as the font clamps it.
  const auto items = Walk("#s32#" + Pairs({A}) + "#s-5#" + Pairs({A}));
  EXPECT_EQ(items[0].Value, 32);
  EXPECT_EQ(items[1].Height, 32);
  EXPECT_EQ(items[1].Width, 32);
  EXPECT_EQ(items[3].Height, 1);
  // Codes count nothing on the line.
  const auto line = Drawn(Walk("#s24#" + Repeat(A, 24) + "#b(0)x#" + Pairs({A, Kan})));
  EXPECT_EQ(line[24].Line, 0);
  EXPECT_EQ(line[25].Line, 1);
}

TEST(TextWalker, RubyGoesOverTheStartOfItsBaseText) {
  const std::string text = "#s32#" + Pairs({A}) + "<" + Pairs({Kan}) + "<" + Pairs({Ka, A}) + ">" + Pairs({Kan});
  const auto items = Walk(text);
  std::vector<TextItemKind> kinds;
  for (const TextItem& i : items) kinds.push_back(i.Kind);
  using K = TextItemKind;
  ASSERT_EQ(kinds, (std::vector<K>{K::Code, K::Glyph, K::RubyStart, K::Glyph, K::RubyGlyph, K::RubyGlyph,
                                   K::RubyEnd, K::Glyph}));
  EXPECT_EQ(items[2].X, 72 + 32);
  EXPECT_EQ(items[2].Y, 476 - 10);
  EXPECT_EQ(items[4].X, 72 + 32);
  EXPECT_EQ(items[4].Height, 12);
  EXPECT_EQ(items[5].X, 72 + 32 + 12);
  EXPECT_EQ(items[7].Height, 24);  // after a ruby, the height is 24 again
  EXPECT_EQ(items[7].X, 72 + 64);  // ruby text takes no room on the line
  // Ruby off (a scan that only lays out): the ruby text is passed over, the height still resets.
  TextLayout scan;
  scan.Ruby = false;
  scan.HeightAfterRuby = 26;
  const auto scanned = Walk(text, scan);
  ASSERT_EQ(scanned.size(), 6u);
  EXPECT_EQ(scanned[4].Kind, K::RubyEnd);
  EXPECT_EQ(scanned[5].Height, 26);
  // A ruby without its ">" is none: what follows its second mark is base text.
  const auto open = Walk("<" + Pairs({Kan}) + "<" + Pairs({Ka}));
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open.back().Kind, K::Glyph);
  EXPECT_EQ(open.back().X, 72 + 24);
}

TEST(TextWalker, MarkupOffDrawsEveryByte) {
  TextLayout plain;
  plain.Markup = false;
  EXPECT_EQ(Drawn(Walk("#s2#<a<b>", plain)).size(), 9u);
}

TEST(TextWalker, WithoutForcedBreaksTheBreakMarkIsACharacter) {
  TextLayout name;
  name.ForcedBreaks = false;
  const auto items = Drawn(Walk(Pairs({A, Dollar, A}), name));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].Char, Dollar);
  EXPECT_EQ(items[2].Line, 0);
}

TEST(TextWalker, OneByteRuleOfTheHistoryScreens) {
  TextLayout history;
  history.OneByte = OneByteRule::LimitOnly;
  history.PenX = 128;
  history.PenY = 34;
  history.LinePitch = 36;
  // The window hangs a forbidden pair after 50 single bytes; the history starts a new row.
  const std::string text = std::string(50, 'a') + Pairs({Maru});
  EXPECT_EQ(Drawn(Walk(text)).back().Kind, TextItemKind::Hang);
  const auto row = Drawn(Walk(text, history));
  EXPECT_EQ(row.back().Kind, TextItemKind::Glyph);
  EXPECT_EQ(row.back().X, 128);
  EXPECT_EQ(row.back().Y, 34 + 36);
  // A break after a single byte breaks in the window and is drawn in the history.
  EXPECT_EQ(Drawn(Walk("a" + Pairs({Dollar}))).size(), 1u);
  EXPECT_EQ(Drawn(Walk("a" + Pairs({Dollar}), history)).size(), 2u);
}

TEST(TextWalker, MeasuresEachCharacterAtItsHeight) {
  struct Recorder : GlyphMeasure {
    std::vector<std::pair<uint16_t, int32_t>> calls;
    int32_t Advance(const char* sjis, int32_t height) override {
      calls.push_back({PairAt(sjis) ? PairAt(sjis) : uint16_t(uint8_t(*sjis)), height});
      return 7;
    }
  } recorder;
  const auto items = Drawn(Walk(Pairs({A}) + "#s30#b", {}, &recorder));
  EXPECT_EQ(recorder.calls, (std::vector<std::pair<uint16_t, int32_t>>{{A, 24}, {'b', 30}}));
  EXPECT_EQ(items[1].X, 72 + 7);
}

}  // namespace

namespace {

bool Same(const TextItem& a, const TextItem& b) {
  return a.Kind == b.Kind && a.Offset == b.Offset && a.Bytes == b.Bytes && a.Char == b.Char && a.Value == b.Value &&
         a.X == b.X && a.Y == b.Y && a.Line == b.Line && a.Width == b.Width && a.Height == b.Height;
}

// Whole texts laid out in batches give exactly the items of one call at a time.
TEST(TextWalker, BatchesGiveTheItemsOfSingleSteps) {
  std::vector<std::string> texts = {Repeat(A, 25) + Pairs({Maru, Ten, A}), Repeat(A, 24) + Pairs({Dollar}) + "ab",
                                    Pairs({Gaiji}) + "12" + Repeat(Kan, 30), Pairs({Sharp, A})};
  const char* parts[] = {"\x82\xA0", "\x81\x42", "\x81\x90", "a", "#s30#", "<\x8A\xBF<\x82\xA9>", "\x81\xE8" "07",
                         "\x82", "#"};
  uint32_t seed = 1;
  for (int t = 0; t < 300; ++t) {
    std::string text;
    for (int k = 0; k < 60; ++k) {
      seed = seed * 1103515245u + 12345u;
      text += parts[(seed >> 16) % 9];
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts)
    for (size_t capacity : {size_t{1}, size_t{3}, size_t{64}}) {
      TextWalker one(text, {}), batch(text, {});
      TextItem single, items[64];
      size_t n = 0, k = 0;
      while (true) {
        if (k == n) {
          n = batch.Fill(items, capacity);
          k = 0;
        }
        const bool more = one.Next(single);
        ASSERT_EQ(more, n > 0);
        if (!more) break;
        ASSERT_TRUE(Same(single, items[k++])) << text << " at " << single.Offset;
      }
    }
}

}  // namespace
