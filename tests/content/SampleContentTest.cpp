// The sample game's content file reads without a bad line in both programs.
#include <gtest/gtest.h>

#include "scenario/content/ContentReader.h"
#include "tools/sample/SampleContent.h"

namespace {

TEST(SampleContent, ReadsWithoutABadLineInBothPrograms) {
  for (Program program : {Program::First, Program::Second}) {
    const ContentShape shape = ContentValuesOf(program).Shape;
    const ContentReading r = ContentReader::Read(SampleContentText(program), shape);
    for (const ContentProblem& p : r.Problems) ADD_FAILURE() << SampleContentFileName(program) << " line " << p.Line << ": " << p.Reason;
    EXPECT_EQ(r.Content.ChoicePointTable(1)[0], 1);
  }
}

}  // namespace
