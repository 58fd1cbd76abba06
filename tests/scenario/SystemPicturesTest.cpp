// The six system pictures the story object loads, from the program's own folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "tests/scenario/GameFolder.h"
#include "tools/bmp/BmpWriter.h"

namespace {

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
    TempGameFolder folder;
    const std::string own = program == Program::First ? "system/" : "system2/";
    const std::string other = program == Program::First ? "system2/" : "system/";
    // Every other picture is there, each of its own width; the other program's folder
    // holds all six, which must not be taken.
    for (size_t i = 0; i < std::size(kPictures); ++i) {
      if (i % 2 == 0) folder.Write(own + kPictures[i].file, Bmp(10 + int(i), 4, 0x123456));
      folder.Write(other + kPictures[i].file, Bmp(50, 5, 0x654321));
    }
    SetScenarioValues(program == Program::First ? FirstProgramScenarioValues()
                                                : SecondProgramScenarioValues());
    TheDataFolders = std::make_unique<DataFolders>();
    TheDataFolders->ResolveAll();
    CreatePictureSlots();
    TheScenario = std::make_unique<Scenario>(WindowHandle{1});

    for (size_t i = 0; i < std::size(kPictures); ++i) {
      SCOPED_TRACE(kPictures[i].file);
      ASSERT_NE(*kPictures[i].slot, nullptr);  // a handle even when the file is missing
      EXPECT_EQ((*kPictures[i].slot)->GetWidth(), i % 2 == 0 ? 10 + int(i) : 0);
    }
    EXPECT_EQ(DayPlateImage, nullptr);  // never loaded
    EXPECT_EQ(DayPartsImage, nullptr);

    TheScenario.reset();
    for (const Picture& p : kPictures) EXPECT_EQ(*p.slot, nullptr);  // the destructor frees them
    DestroyPictureSlots();
    TheDataFolders.reset();
    ClearBaseDir();
  }
  SetScenarioValues(FirstProgramScenarioValues());
}

}  // namespace
