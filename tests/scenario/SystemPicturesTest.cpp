// The six system pictures the story object loads, from the program's own folder.
#include <gtest/gtest.h>

#include <string>

#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/bmp/BmpWriter.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

struct Picture {
  const char* file;
  std::unique_ptr<ImageHandle>* slot;
};

const Picture kPictures[] = {
    {"window_base.bmp", &WindowBaseImage}, {"window_base02.bmp", &NamePlateImage},
    {"sys_iconm.bmp", &ClickIconImage},    {"select_base.bmp", &SelectBaseImage},
    {"win_parts.bmp", &WindowPartsImage},  {"gaiji.bmp", &GaijiImage},
};

std::vector<uint8_t> Bmp(int w, int h, uint32_t rgb) {
  return bmp::EncodeBmp(bmp::MakeRgb24(w, h, std::vector<uint32_t>(size_t(w) * h, rgb)));
}

TEST(SystemPictures, EachProgramLoadsItsOwnFolderAndMissingOnesStayEmpty) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    const std::string own = program == Program::First ? "system/" : "system2/";
    const std::string other = program == Program::First ? "system2/" : "system/";
    SessionOptions options;
    options.BeforeStart = [&](platform::HeadlessBackend&, const std::filesystem::path& folder) {
      // Every other picture is there, each of its own width; the other program's
      // folder holds all six, which must not be taken.
      for (size_t i = 0; i < std::size(kPictures); ++i) {
        if (i % 2 == 0) testing_support::WriteFile(folder / (own + kPictures[i].file), Bmp(10 + int(i), 4, 0x123456));
        testing_support::WriteFile(folder / (other + kPictures[i].file), Bmp(50, 5, 0x654321));
      }
    };
    Session session(GameValuesOf(program), options);
    ASSERT_TRUE(session.Started());

    for (size_t i = 0; i < std::size(kPictures); ++i) {
      SCOPED_TRACE(kPictures[i].file);
      ASSERT_NE(*kPictures[i].slot, nullptr);  // a handle even when the file is missing
      EXPECT_EQ((*kPictures[i].slot)->GetWidth(), i % 2 == 0 ? 10 + int(i) : 0);
    }
    EXPECT_EQ(DayPlateImage, nullptr);  // never loaded
    EXPECT_EQ(DayPartsImage, nullptr);

    TheScenario.reset();
    for (const Picture& p : kPictures) EXPECT_EQ(*p.slot, nullptr);  // the destructor frees them
  }
}

}  // namespace
