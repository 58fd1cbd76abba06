/*
 * Holds the tables of one content set and answers lookups into them by index. Each indexed lookup
 * checks its index with Within and returns a reference, either into the table or to an empty
 * constant. Callers therefore test for emptiness, never for null; only FaceSheetOf gives a
 * pointer. Table sizes come partly from the ContentShape given at construction and partly from
 * fixed maxima, so some checks use the shape while the storage step stays constant.
 */
#include "scenario/content/GameContent.h"

#include "platform/Files.h"

std::unique_ptr<const GameContent> TheGameContent;

namespace {
// The lookups return references, so these fallbacks must live at file scope; a local empty value
// would be gone before the caller read it.
const std::string kNone;
const ChoicePointRow kNoPoints = {};
const GalleryPictures kNoPictures;
const StaffEntry kNoStaff;
const std::vector<std::string> kNoNames;

bool Within(int i, int count) { return i >= 0 && i < count; }
}  // namespace

// A shape of 2 groups, 3 CGs and 4 variants gives 24 name slots. A negative product becomes 0, as
// the cast to size_t would turn it into a huge size.
GameContent::GameContent(const ContentShape& shape)
    : shape_(shape),
      cgNames_(size_t(std::max(0, shape.CgGroups * shape.CgsPerGroup * shape.CgVariants))),
      epilogue_(size_t(std::max(0, shape.EpilogueLines))) {}

const FaceSheet* GameContent::FaceSheetOf(std::string_view picture) const {
  // With duplicate pictures the first sheet in the list wins.
  for (const FaceSheet& f : faceSheets_)
    if (platform::EqualNoCase(f.Picture, picture)) return &f;
  return nullptr;
}

const ChoicePointRow& GameContent::ChoicePointTable(int row) const {
  return Within(row, kChoicePointRows) ? choicePoints_[row] : kNoPoints;
}

int GameContent::CgIndex(int group, int cg, int variant) const {
  if (!Within(group, shape_.CgGroups) || !Within(cg, shape_.CgsPerGroup) || !Within(variant, shape_.CgVariants))
    return -1;
  // With 3 CGs per group and 4 variants, group 1, CG 2, variant 1 gives (1 * 3 + 2) * 4 + 1 = 21.
  return (group * shape_.CgsPerGroup + cg) * shape_.CgVariants + variant;
}

const std::string& GameContent::CgNameTable(int group, int cg, int variant) const {
  const int i = CgIndex(group, cg, variant);
  return i < 0 ? kNone : cgNames_[size_t(i)];
}

int GameContent::CgVariantCount(int group, int cg) const {
  // Names after a gap are not counted, and a group or CG out of range gives 0 because its first
  // name reads as empty.
  int n = 0;
  while (n < shape_.CgVariants && !CgNameTable(group, cg, n).empty()) ++n;
  return n;
}

const GalleryPictures& GameContent::GalleryPictureTables(int group, int page) const {
  // The group is checked first because it indexes GalleryPages.
  if (!Within(group, kGalleryGroupsMax) || !Within(page, shape_.GalleryPages[size_t(group)])) return kNoPictures;
  return gallery_[size_t(group * kGalleryPagesMax + page)];
}

const std::string& GameContent::ReplayScriptTable(int scene) const {
  return Within(scene - 1, std::min(shape_.ReplayScenes, kReplayScenesMax)) ? replayScripts_[size_t(scene - 1)] : kNone;
}

const std::string& GameContent::MuseumScriptTable(int group, int scene) const {
  if (!Within(group, kMuseumGroups) || !Within(scene, shape_.MuseumSceneCounts[size_t(group)])) return kNone;
  return museumScripts_[size_t(group * kMuseumSlots + scene)];
}

const std::string& GameContent::ExitVoiceTable(int button, int heroine) const {
  if (!Within(button - 1, kExitVoiceButtons) || !Within(heroine, kHeroines)) return kNone;
  return exitVoices_[size_t(button - 1)][size_t(heroine)];
}

const StaffEntry& GameContent::StaffTable(int entry) const {
  return Within(entry - 1, kStaffEntries) ? staff_[size_t(entry - 1)] : kNoStaff;
}

const std::string& GameContent::EpilogueLines(int line) const {
  return Within(line, int(epilogue_.size())) ? epilogue_[size_t(line)].Line : kNone;
}

const std::string& GameContent::EpilogueVoices(int line) const {
  return Within(line, int(epilogue_.size())) ? epilogue_[size_t(line)].Voice : kNone;
}

const std::string& GameContent::BacklogSpeakerNames(int heroine) const {
  return Within(heroine - 1, kHeroines) ? backlogNames_[size_t(heroine - 1)] : kNone;
}

const std::vector<std::string>& GameContent::BacklogIconTables(int heroine) const {
  return Within(heroine - 1, kHeroines) ? backlogIcons_[size_t(heroine - 1)] : kNoNames;
}
