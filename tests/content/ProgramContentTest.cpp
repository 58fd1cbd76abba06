// The program reads its own content file once at start: its bad lines come in one box
// however long the program runs, the good rows are there for the story and the screens,
// and the tables go with the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "scenario/content/GameContent.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

int ContentBoxes(Session& s) {
  return int(std::count_if(s.Boxes().begin(), s.Boxes().end(),
                           [](const platform::RecordedBox& b) { return b.caption == "Error:Content"; }));
}

SessionOptions WithContent() {
  SessionOptions o;
  o.BeforeStart = [](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    std::ofstream(folder / "content.txt") << "[faces]\nchara01.bmp face01.bmp 4\nchara02.bmp face02.bmp 88\n"
                                             "[staff]\n1 staff01.bmp - Mio\n[nothing]\n";
    std::ofstream(folder / "content2.txt") << "[epilogue]\n0 - ＃ミオ\n";
  };
  return o;
}

TEST(ProgramContent, BadLinesAreShownOnceAtStartAndTheRestIsRead) {
  {
    Session s(GameValuesOf(Program::First), WithContent());
    ASSERT_TRUE(s.Started());
    ASSERT_EQ(ContentBoxes(s), 1);
    const auto& box = *std::find_if(s.Boxes().begin(), s.Boxes().end(),
                                    [](const platform::RecordedBox& b) { return b.caption == "Error:Content"; });
    EXPECT_EQ(box.text,
              "content.txt: 2 lines were skipped\nline 3: face row 88 is not 0 to 87\nline 6: no table [nothing]");
    ASSERT_NE(TheGameContent, nullptr);
    ASSERT_NE(TheGameContent->FaceSheetOf("CHARA01.BMP"), nullptr);
    EXPECT_EQ(TheGameContent->FaceSheetOf("CHARA01.BMP")->Kind, 4);
    EXPECT_EQ(TheGameContent->StaffTable(1).Name, "Mio");
    // The frames that follow do not read the file again.
    EXPECT_EQ(s.Tick(100), 100);
    EXPECT_EQ(ContentBoxes(s), 1);
  }
  EXPECT_EQ(TheGameContent, nullptr);
}

TEST(ProgramContent, EachProgramReadsItsOwnFile) {
  Session s(GameValuesOf(Program::Second), WithContent());
  ASSERT_TRUE(s.Started());
  EXPECT_EQ(ContentBoxes(s), 0);
  EXPECT_TRUE(TheGameContent->FaceSheets().empty());
  EXPECT_EQ(TheGameContent->EpilogueLines(0), "\x81\x94\x83\x7E\x83\x49");  // ＃ミオ
}

}  // namespace
