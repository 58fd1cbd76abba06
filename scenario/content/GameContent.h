#pragma once
// The game's content: the tables that come with its data rather than with the program
// (face sheets, the day plate, route points of the choices, CG names, gallery pictures,
// replay and museum scripts, exit voices, the staff list, the epilogue). Read once at start from the
// program's content file; every name is Shift-JIS, at most its field's size, and a bare
// file name inside its data folder. An index outside a table reads as empty.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/content/ContentShape.h"

struct FaceSheet {
  std::string Picture;  // the character picture (chara folder) the sheet belongs to
  std::string Sheet;    // the face sheet (chara folder)
  uint8_t Kind = 0;     // its row of FaceRectTable
};

// The pictures of one gallery page, in the system folder.
struct GalleryPictures {
  std::string Page;
  std::string Thumbnails;
  std::string PageButtons;  // empty for groups of one page
};

struct StaffEntry {
  std::string Name;     // Shift-JIS, at most kStaffNameBytes
  std::string Picture;  // system folder
  std::string Voice;    // voice folder; entries 9 to 11 only
};

struct EpilogueEntry {
  std::string Line;   // Shift-JIS, at most kEpilogueLineBytes; "＃" + name for a speaker
  std::string Voice;  // voice folder, or empty
};

using ChoicePointRow = std::array<uint8_t, kRouteCounters>;

class GameContent {
 public:
  GameContent() = default;
  explicit GameContent(const ContentShape& shape);

  const ContentShape& Shape() const { return shape_; }

  // The sheet of a character picture, its name compared ignoring case; null when none.
  const FaceSheet* FaceSheetOf(std::string_view picture) const;
  const std::vector<FaceSheet>& FaceSheets() const { return faceSheets_; }

  // System-folder names of the second program's day plate and its parts; empty when none.
  const std::string& DayPlatePicture() const { return dayPlate_; }
  const std::string& DayPartsPicture() const { return dayParts_; }

  // Row 3 x list + option: the points that option adds to the route counters.
  const ChoicePointRow& ChoicePointTable(int row) const;

  // Variant name v of CG c of group g (picture folder).
  const std::string& CgNameTable(int group, int cg, int variant) const;
  // The names of the CG before the first empty one.
  int CgVariantCount(int group, int cg) const;

  const GalleryPictures& GalleryPictureTables(int group, int page) const;
  // Script of scene 1 to 5 of the scene replay.
  const std::string& ReplayScriptTable(int scene) const;
  // Script of scene n of museum group g; only the group's scene count can be set.
  const std::string& MuseumScriptTable(int group, int scene) const;
  // Voice k (0 to 2) of side button b (1 to 4).
  const std::string& ExitVoiceTable(int button, int heroine) const;
  // Entry 1 to 11 of the staff screen.
  const StaffEntry& StaffTable(int entry) const;
  const std::string& EpilogueLines(int line) const;
  // The backlog's heroines 1 to 3: the speaker name of each, the voices whose entries show
  // her first face icon, and the voices that show no icon at all.
  const std::string& BacklogSpeakerNames(int heroine) const;
  const std::vector<std::string>& BacklogIconTables(int heroine) const;
  const std::vector<std::string>& BacklogExclusions() const { return backlogExclusions_; }
  const std::string& EpilogueVoices(int line) const;

 private:
  friend class ContentReader;

  int CgIndex(int group, int cg, int variant) const;

  ContentShape shape_;
  std::vector<FaceSheet> faceSheets_;
  std::string dayPlate_, dayParts_;
  std::array<ChoicePointRow, kChoicePointRows> choicePoints_ = {};
  std::vector<std::string> cgNames_;
  std::array<GalleryPictures, kGalleryGroupsMax * kGalleryPagesMax> gallery_;
  std::array<std::string, kReplayScenesMax> replayScripts_;
  std::array<std::string, kMuseumGroups * kMuseumSlots> museumScripts_;
  std::array<std::array<std::string, kHeroines>, kExitVoiceButtons> exitVoices_;
  std::array<StaffEntry, kStaffEntries> staff_;
  std::vector<EpilogueEntry> epilogue_;
  std::array<std::string, kHeroines> backlogNames_;
  std::array<std::vector<std::string>, kHeroines> backlogIcons_;
  std::vector<std::string> backlogExclusions_;
};

// Made at window creation from the program's content file, freed at window destruction.
extern std::unique_ptr<const GameContent> TheGameContent;
