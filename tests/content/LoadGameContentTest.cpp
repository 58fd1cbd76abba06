// Reading the content file from the game folder: a missing file leaves the tables empty
// without a word, bad lines come in one box, a file too large is not read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenario/content/LoadGameContent.h"
#include "tests/support/TempGameFolder.h"

namespace {

// Runs each test with a backend that records message boxes and with a game folder of its own.
// TheGameContent and the backend are global, so TearDown has to drop both before the next test
// sets up its own.
class LoadGameContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The plain pointer is taken before SetBackend receives the ownership; it is good for reading
    // the boxes until TearDown clears the backend.
    backend_ = backend.get();
    platform::SetBackend(std::move(backend));
  }
  void TearDown() override {
    FreeGameContent();
    platform::ClearBackend();
  }
  platform::HeadlessBackend* backend_ = nullptr;
  testing_support::TempGameFolder game_{"ostrel-content"};
  const ContentValues first_ = ContentValuesOf(Program::First);
};

TEST_F(LoadGameContentTest, MissingFileLeavesEveryTableEmptyAndSaysNothing) {
  game_.Write("content2.txt", "[faces]\nchara01.bmp face01.bmp 0\n");  // the other program's
  LoadGameContent(first_);
  ASSERT_NE(TheGameContent, nullptr);
  EXPECT_TRUE(TheGameContent->FaceSheets().empty());
  EXPECT_EQ(TheGameContent->Shape().CgGroups, 6);
  EXPECT_TRUE(backend_->Boxes().empty());
}

TEST_F(LoadGameContentTest, FileNameIsMatchedRegardlessOfCase) {
  game_.Write("CONTENT.TXT", "[faces]\nchara01.bmp face01.bmp 3\n");
  LoadGameContent(first_);
  ASSERT_NE(TheGameContent->FaceSheetOf("chara01.bmp"), nullptr);
  EXPECT_EQ(TheGameContent->FaceSheetOf("chara01.bmp")->Kind, 3);
}

TEST_F(LoadGameContentTest, BadLinesAreShownTogetherInOneBox) {
  std::string text = "[faces]\nchara01.bmp face01.bmp 0\n";
  for (int i = 0; i < 12; ++i) text += "chara01.bmp face01.bmp 90\n";  // lines 3 to 14
  game_.Write("content.txt", text);
  LoadGameContent(first_);
  ASSERT_EQ(backend_->Boxes().size(), 1u);
  const auto& box = backend_->Boxes()[0];
  EXPECT_EQ(box.caption, "Error:Content");
  EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(box.text.rfind("content.txt: 12 lines were skipped\nline 3: face row 90 is not 0 to 87\n", 0), 0u)
      << box.text;
  EXPECT_NE(box.text.find("\nline 12: "), std::string::npos);
  EXPECT_EQ(box.text.find("line 13:"), std::string::npos);
  EXPECT_NE(box.text.find("\nand 2 more"), std::string::npos);
  // The good row is kept.
  EXPECT_EQ(TheGameContent->FaceSheets().size(), 1u);
}

TEST_F(LoadGameContentTest, FileTooLargeIsNotRead) {
  std::string text = "[faces]\nchara01.bmp face01.bmp 0\n";
  // One byte over the limit. The good row at the front shows that the file is refused whole and
  // not cut to size.
  text.resize(kContentFileBytesMax + 1, '#');
  game_.Write("content.txt", text);
  LoadGameContent(first_);
  ASSERT_EQ(backend_->Boxes().size(), 1u);
  EXPECT_EQ(backend_->Boxes()[0].text, "content.txt: larger than 1 MiB, not read");
  EXPECT_TRUE(TheGameContent->FaceSheets().empty());
}

}  // namespace
