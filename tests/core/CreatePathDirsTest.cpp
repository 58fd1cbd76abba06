/*
 * Calls CreatePathDirs inside a temporary game folder and checks both its answer, 1 or 0, and what
 * then exists on disk. Paths go in with backslashes, absolute or relative, and the results are
 * looked up through std::filesystem.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/CreatePathDirs.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/Session.h"
#include "tests/support/TempGameFolder.h"

namespace {
namespace fs = std::filesystem;

class PathDirsTest : public ::testing::Test {
 protected:
  testing_support::TempGameFolder game{"ostrel-dirs"};
  const fs::path folder = game.Path();
  // Members initialise in declaration order, so this is read after game is built; the tests rely
  // on the temporary folder being the current directory by then.
  const std::string here = platform::CurrentDirectory();
};

TEST_F(PathDirsTest, MakesEveryMissingLevel) {
  EXPECT_EQ(CreatePathDirs(here + "\\save"), 1);
  EXPECT_TRUE(fs::is_directory(folder / "save"));
  EXPECT_EQ(CreatePathDirs(here + "\\save"), 1) << "an existing folder is fine";
  EXPECT_EQ(CreatePathDirs("a\\b\\c"), 1);
  EXPECT_TRUE(fs::is_directory(folder / "a" / "b" / "c"));
  EXPECT_EQ(CreatePathDirs(""), 1);
}

TEST_F(PathDirsTest, StopsAtAFileOrAnImpossibleLevel) {
  testing_support::WriteFile(folder / "file", {1});
  EXPECT_EQ(CreatePathDirs(here + "\\file\\save"), 0);
  EXPECT_TRUE(fs::is_regular_file(folder / "file"));
  EXPECT_EQ(CreatePathDirs("\\rooted"), 0);
  // A level longer than any folder name can be fails cleanly, and nothing below it is made.
  EXPECT_EQ(CreatePathDirs(here + "\\" + std::string(300, 'x') + "\\save"), 0);
  EXPECT_EQ(CreatePathDirs(here + "\\" + std::string(5000, 'y')), 0);
  // The one entry is the file written above, so the failed calls left no new folder here.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PathDirsTest, DoubleByteNamesStayWhole) {
  // The second byte of this character is the backslash code.
  const std::string name = platform::Utf8ToSjis("ソフト");
  ASSERT_EQ(static_cast<unsigned char>(name[1]), 0x5C);
  EXPECT_EQ(CreatePathDirs(here + "\\" + name + "\\save"), 1);
  EXPECT_TRUE(fs::is_directory(folder / "ソフト" / "save"));
  // Splitting at the second byte would leave a folder named by half a character.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
