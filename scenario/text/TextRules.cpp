/*
 * Answers the character questions that text layout depends on, by reading a Shift-JIS pair as one
 * value and comparing it with the marks or the forbidden table. Single bytes and the end of the
 * text read as 0, which equals none of them.
 */
#include "scenario/text/TextRules.h"

namespace {

// In the order the drawers test them.
constexpr uint16_t kForbidden[kLineStartForbiddenCount] = {
    0x8141, 0x8142, 0x8149, 0x816A, 0x8176, 0x8178, 0x8199, 0x81F4, 0x8148,
    0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82E1, 0x82E3, 0x82E5, 0x82C1,
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,
};

}  // namespace

bool IsFullwidthNumberSign(const char* p) { return PairAt(p) == kSpeakerMark; }
bool IsLineBreakCode(const char* p) { return PairAt(p) == kLineBreakMark; }
bool IsLineStartForbidden(const char* p) { return IsLineStartForbiddenPair(PairAt(p)); }

bool IsLineStartForbiddenPair(uint16_t pair) {
  for (uint16_t f : kForbidden)
    if (pair == f) return true;
  return false;
}

bool IsSpeakerLine(std::string_view text) { return PairAt(text, 0) == kSpeakerMark; }

std::string_view SpeakerNameOf(std::string_view speakerLine) {
  // The mark takes two bytes; a line holding only the mark gives an empty name, as does a line
  // that is no speaker line.
  return IsSpeakerLine(speakerLine) ? speakerLine.substr(2) : std::string_view{};
}


std::string DoubleBytesOf(std::string_view text, size_t capacity) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < capacity; ++i) {
    if (static_cast<unsigned char>(text[i]) <= 0x80) continue;
    out.push_back(text[i]);
    // Taking the second byte here keeps it from being tested as a character of its own: in 0x83
    // 0x41 the 0x41 is kept, though a lone 0x41 is dropped. The capacity is checked again, so an
    // odd one can end the result on a first byte.
    if (i + 1 < text.size() && out.size() < capacity) out.push_back(text[++i]);
  }
  return out;
}
