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
    // The choice's lighthouse raises counter 0 by 2, its market counter 1; the first
    // heroine is the sample's speaker.
    EXPECT_EQ(r.Content.ChoicePointTable(1)[0], 2);
    EXPECT_EQ(r.Content.ChoicePointTable(2)[1], 2);
    EXPECT_EQ(r.Content.BacklogSpeakerNames(1), "\x83\x7e\x83\x49");
  }
}

}  // namespace
