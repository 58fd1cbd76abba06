/*
 * Fills in the content file's name and the table sizes for each program; a size left unset stays
 * zero or false, and ContentReader then refuses the header of that table.
 */
#include "scenario/content/ContentShape.h"

namespace {

// The same scenes in both programs.
constexpr std::array<int8_t, kMuseumGroups> kMuseumSceneCounts = {3, 13, 1, 16, 11, 1};

ContentValues FirstProgram() {
  ContentValues v;
  v.FileName = "content.txt";
  v.Shape.CgGroups = 6;
  v.Shape.CgsPerGroup = 25;
  v.Shape.CgVariants = 5;
  v.Shape.GalleryPages = {2, 2, 2, 2, 1, 1};
  v.Shape.MuseumSceneCounts = kMuseumSceneCounts;
  v.Shape.ReplayScenes = kReplayScenesMax;
  return v;
}

ContentValues SecondProgram() {
  ContentValues v;
  v.FileName = "content2.txt";
  v.Shape.CgGroups = 1;
  v.Shape.CgsPerGroup = 11;
  v.Shape.CgVariants = 7;
  // The second program's gallery has fixed pictures of its own.
  v.Shape.MuseumSceneCounts = kMuseumSceneCounts;
  v.Shape.DayPlate = true;
  v.Shape.EpilogueLines = 54;
  return v;
}

}  // namespace

ContentValues ContentValuesOf(Program program) {
  // A value other than Second gets the first program's shape.
  return program == Program::Second ? SecondProgram() : FirstProgram();
}
