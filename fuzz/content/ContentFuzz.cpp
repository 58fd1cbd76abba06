// Any bytes as the content file of each program. Afterwards every name lies within its
// field's size and is a bare name, every face row indexes the face rectangles, and every
// bad line is named once, in order, by a number of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenario/content/ContentReader.h"
#include "scenario/content/LoadGameContent.h"

namespace {

// Aborts instead of using assert, so the checks also work in builds with NDEBUG, and libFuzzer
// keeps the input as a crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

// An empty name passes. Refusing a slash, a colon and the two dot names keeps a folder or drive
// out of the name.
void CheckName(const std::string& name) {
  Check(name.size() <= kContentNameBytes);
  Check(name != "." && name != "..");
  Check(name.find('/') == std::string::npos && name.find(':') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // One more than the newlines, so a last line without a newline counts too: "a\nb" gives 2 and
  // empty input gives 1.
  const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const ContentValues& values : {ContentValuesOf(Program::First), ContentValuesOf(Program::Second)}) {
    const ContentShape& shape = values.Shape;
    const ContentReading r = ContentReader::Read(text, shape);
    const GameContent& c = r.Content;
    int last = 0;
    for (const ContentProblem& p : r.Problems) {
      // As last starts at 0, the first line number must be at least 1. The strict comparison then
      // catches a line named twice or out of order.
      Check(p.Line > last && p.Line <= lines);
      last = p.Line;
    }
    (void)ContentProblemText(values.FileName, r.Problems);
    Check(c.FaceSheets().size() <= size_t(kFaceSheetsMax));
    for (const FaceSheet& f : c.FaceSheets()) {
      CheckName(f.Picture);
      CheckName(f.Sheet);
      Check(f.Kind < kFaceRectRows);
    }
    CheckName(c.DayPlatePicture());
    CheckName(c.DayPartsPicture());
    // These bounds come from the shape of the program being read, while the gallery loops below
    // run to fixed maximums for either program.
    for (int g = 0; g < shape.CgGroups; ++g)
      for (int n = 0; n < shape.CgsPerGroup; ++n)
        for (int v = 0; v < shape.CgVariants; ++v) CheckName(c.CgNameTable(g, n, v));
    for (int g = 0; g < kGalleryGroupsMax; ++g)
      for (int p = 0; p < kGalleryPagesMax; ++p) {
        CheckName(c.GalleryPictureTables(g, p).Page);
        CheckName(c.GalleryPictureTables(g, p).Thumbnails);
        CheckName(c.GalleryPictureTables(g, p).PageButtons);
      }
    // Goes one scene number past kReplayScenesMax, so the look-up must give an acceptable name
    // there too.
    for (int scene = 0; scene <= kReplayScenesMax + 1; ++scene) CheckName(c.ReplayScriptTable(scene));
    for (int g = 0; g < kMuseumGroups; ++g)
      for (int n = 0; n < kMuseumSlots; ++n) CheckName(c.MuseumScriptTable(g, n));
    // Buttons count from 1, heroines from 0.
    for (int b = 1; b <= kExitVoiceButtons; ++b)
      for (int k = 0; k < kHeroines; ++k) CheckName(c.ExitVoiceTable(b, k));
    for (int e = 1; e <= kStaffEntries; ++e) {
      CheckName(c.StaffTable(e).Picture);
      CheckName(c.StaffTable(e).Voice);
      Check(c.StaffTable(e).Name.size() <= kStaffNameBytes);
      // Entries before kFirstVoicedStaffEntry must have no voice. From that entry on, a voice may
      // be present or empty.
      Check(e >= kFirstVoicedStaffEntry || c.StaffTable(e).Voice.empty());
    }
    for (int i = 0; i < shape.EpilogueLines; ++i) {
      Check(c.EpilogueLines(i).size() <= kEpilogueLineBytes);
      CheckName(c.EpilogueVoices(i));
    }
  }
  return 0;
}
