#pragma once
// Reads the text of a content file into a program's tables. The text is UTF-8 (a leading
// byte-order mark is skipped) and is converted to Shift-JIS field by field. A line that
// does not make a row is skipped and listed with its number and the reason; the rest of
// the file is still read.
#include <string>
#include <string_view>
#include <vector>

#include "scenario/content/GameContent.h"

struct ContentProblem {
  int Line = 0;        // from 1
  std::string Reason;  // UTF-8
};

struct ContentReading {
  GameContent Content;
  std::vector<ContentProblem> Problems;
};

class ContentReader {
 public:
  // Longer lines are refused whole.
  static constexpr size_t kLineBytesMax = 1024;

  static ContentReading Read(std::string_view text, const ContentShape& shape);

 private:
  class Lines;  // the reading of one file, line by line
};
