/*
 * Splits the text into lines and hands each to one Lines object, which remembers the table opened
 * by the last header and sends the row to that table's method. A method first splits the row into
 * views, then checks fields and converts names, and only then stores the result in the GameContent
 * inside the returned ContentReading. A check that fails adds a problem with the current line
 * number and ends that row, so a refused row leaves the tables as they were. The ContentShape of
 * the program decides which tables exist and how far their indices run.
 */
#include "scenario/content/ContentReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "engine/font/ShiftJis.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// None holds until the first header; Skipped follows a refused header, so its rows pass in
// silence.
enum class Table { None, Skipped, Faces, DayPlate, Choices, Cg, Gallery, Replay, Museum, ExitVoices, Staff, Epilogue, Backlog };

struct TableName {
  const char* name;
  Table table;
};
constexpr TableName kTables[] = {
    {"faces", Table::Faces},     {"dayplate", Table::DayPlate},     {"choices", Table::Choices},
    {"cg", Table::Cg},           {"gallery", Table::Gallery},       {"replay", Table::Replay},
    {"museum", Table::Museum},
    {"exitvoices", Table::ExitVoices}, {"staff", Table::Staff}, {"epilogue", Table::Epilogue},
    {"backlog", Table::Backlog},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Cut at a character boundary, reading lead bytes as the engine does.
std::string CutSjis(std::string s, size_t max) {
  // The length is measured on the Shift-JIS bytes, after conversion, because a plain cut at max
  // could leave a lead byte without its trail byte.
  s.resize(SjisHeadLength(s, max));
  return s;
}

// A row's first fields, split at blanks, and what follows the last of them.
class Row {
 public:
  // The fields are views into the line, so a Row must not outlive the text. A line with too few
  // fields gives a smaller Count() and an empty rest; "a b c d" split for 2 fields gives a, b and
  // the rest "c d".
  Row(std::string_view line, size_t fields) {
    std::string_view s = line;
    while (fields_.size() < fields) {
      s = Trim(s);
      if (s.empty()) break;
      size_t end = 0;
      while (end < s.size() && !IsBlank(s[end])) ++end;
      fields_.push_back(s.substr(0, end));
      s.remove_prefix(end);
    }
    rest_ = Trim(s);
  }
  size_t Count() const { return fields_.size(); }
  // The index is not checked: callers compare Count() first, through Fields, WithText or a test of
  // their own.
  std::string_view operator[](size_t i) const { return fields_[i]; }
  std::string_view Rest() const { return rest_; }

 private:
  std::vector<std::string_view> fields_;
  std::string_view rest_;
};

}  // namespace

class ContentReader::Lines {
 public:
  // c_ refers to the content inside out, so rows land directly in the result and out must outlive
  // this object.
  Lines(const ContentShape& shape, ContentReading& out) : shape_(shape), out_(out), c_(out.Content) {}

  void Line(int number, std::string_view line) {
    number_ = number;
    // The text is split at \n alone, so a CRLF file leaves a \r here. Trim does not take it off,
    // and it would end up in the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kLineBytesMax) {
      Fail("longer than " + std::to_string(kLineBytesMax) + " bytes");
      return;
    }
    line = Trim(line);
    // A # starts a comment only as the first character after blanks; further along the line it
    // belongs to a field or a text.
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '[') return Section(line);
    switch (table_) {
      case Table::None: Fail("a row before the first [table]"); break;
      case Table::Skipped: break;  // its header was reported
      case Table::Faces: Faces(line); break;
      case Table::DayPlate: DayPlate(line); break;
      case Table::Choices: Choices(line); break;
      case Table::Cg: Cg(line); break;
      case Table::Gallery: Gallery(line); break;
      case Table::Replay: Replay(line); break;
      case Table::Museum: Museum(line); break;
      case Table::ExitVoices: ExitVoices(line); break;
      case Table::Staff: Staff(line); break;
      case Table::Epilogue: Epilogue(line); break;
      case Table::Backlog: Backlog(line); break;
    }
  }

 private:
  // Returns false so that a check can end with it; the || chains of the table methods then stop at
  // the first fault, and a line is reported once.
  bool Fail(std::string reason) {
    out_.Problems.push_back({number_, std::move(reason)});
    return false;
  }

  bool Number(std::string_view field, const char* what, int low, int high, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars would accept a minus sign and would stop quietly at the a of "12a", hence the
    // tests of the sign and of the end. Nine characters fit an int, leading zeros included in the
    // count.
    if (field.empty() || field.size() > 9 || field[0] == '-' || ec != std::errc() ||
        end != field.data() + field.size())
      return Fail(std::string(what) + " is not a number: " + std::string(field));
    if (v < low || v > high)
      return Fail(std::string(what) + " " + std::to_string(v) + " is not " + std::to_string(low) + " to " +
                  std::to_string(high));
    // Written only after the range check; a refused field leaves the caller's variable alone.
    value = v;
    return true;
  }

  // A file name inside a data folder, never a path; "-" is no name where that is allowed.
  bool Name(std::string_view field, std::string& name, bool optional = false) {
    if (optional && field == "-") {
      name.clear();
      return true;
    }
    bool plain = !field.empty() && field != "." && field != ".." && field != "-";
    // The test runs on the UTF-8 field, where a backslash byte is a real backslash; in Shift-JIS
    // the second byte of a character can have that value. The cast keeps bytes from 0x80 up from
    // counting as control characters where char is signed.
    for (char c : field)
      if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) plain = false;
    if (!plain) return Fail("not a file name of a data folder: " + std::string(field));
    // A name that is too long is cut to kContentNameBytes, not refused.
    return Text(field, kContentNameBytes, name);
  }

  bool Text(std::string_view field, size_t bytes, std::string& text) {
    std::optional<std::string> sjis = platform::Utf8ToSjisExact(field);
    if (!sjis) return Fail("not UTF-8 text that Shift-JIS can hold");
    text = CutSjis(std::move(*sjis), bytes);
    return true;
  }

  bool Fields(const Row& row, size_t low, size_t high) {
    // A Row splits off no more fields than it was asked for, so surplus words show up in Rest().
    // Callers therefore build the Row with the same count they pass as high.
    if (row.Count() >= low && row.Count() <= high && row.Rest().empty()) return true;
    if (low == high) return Fail("a row of this table has " + std::to_string(low) + " fields");
    return Fail("a row of this table has " + std::to_string(low) + " to " + std::to_string(high) + " fields");
  }

  // The fields and then a text to the line's end.
  bool WithText(const Row& row, size_t fields, const char* what) {
    if (row.Count() == fields && !row.Rest().empty()) return true;
    return Fail(std::string("a row of this table has ") + what);
  }

  // A row of the table that was given before is refused; the first one stays.
  bool First(const std::string& key) {
    // The table's number in the key keeps replay scene 1 apart from staff entry 1. The set lasts
    // for the whole file, so a table opened a second time still refuses its earlier rows. Call
    // this after the other checks: a faulty row must not use up the key of a correct one further
    // down.
    if (given_.insert(std::to_string(int(table_)) + ":" + key).second) return true;
    return Fail("this row was given before, on an earlier line");
  }

  void Section(std::string_view line) {
    // Set before the checks, so each early return leaves the rows under a refused header ignored
    // instead of read into the table before it.
    table_ = Table::Skipped;
    // A lone [ fails here, so the substr below has at least two characters to work on.
    if (line.back() != ']') {
      Fail("a table's name ends with ]");
      return;
    }
    const std::string name(Trim(line.substr(1, line.size() - 2)));
    const auto* t = std::find_if(std::begin(kTables), std::end(kTables), [&](const TableName& n) { return name == n.name; });
    if (t == std::end(kTables)) {
      Fail("no table [" + name + "]");
      return;
    }
    const bool gallery = std::any_of(shape_.GalleryPages.begin(), shape_.GalleryPages.end(), [](uint8_t p) { return p > 0; });
    // Tables not listed here, such as faces or staff, exist in both programs.
    const bool here = t->table == Table::DayPlate ? shape_.DayPlate
                      : t->table == Table::Cg     ? shape_.CgGroups > 0
                      : t->table == Table::Gallery ? gallery
                      : t->table == Table::Replay  ? shape_.ReplayScenes > 0
                      : t->table == Table::Epilogue ? shape_.EpilogueLines > 0
                                                    : true;
    if (!here) {
      Fail("this program has no table [" + name + "]");
      return;
    }
    table_ = t->table;
  }

  // PICTURE SHEET ROW
  void Faces(std::string_view line) {
    const Row row(line, 3);
    FaceSheet f;
    int kind = 0;
    if (!Fields(row, 3, 3) || !Name(row[0], f.Picture) || !Name(row[1], f.Sheet) ||
        !Number(row[2], "face row", 0, kFaceRectRows - 1, kind))
      return;
    // Sheets are appended to a list and have no numbered slot, so the picture's name takes the
    // place of the key that First would hold.
    if (c_.FaceSheetOf(f.Picture)) {
      Fail("this row was given before, on an earlier line");
      return;
    }
    if (int(c_.faceSheets_.size()) >= kFaceSheetsMax) {
      Fail("more than " + std::to_string(kFaceSheetsMax) + " face sheets");
      return;
    }
    f.Kind = uint8_t(kind);
    c_.faceSheets_.push_back(std::move(f));
  }

  // plate NAME | parts NAME
  void DayPlate(std::string_view line) {
    const Row row(line, 2);
    if (!Fields(row, 2, 2)) return;
    std::string* target = row[0] == "plate" ? &c_.dayPlate_ : row[0] == "parts" ? &c_.dayParts_ : nullptr;
    if (!target) {
      Fail("a row of this table is plate or parts");
      return;
    }
    std::string name;
    if (Name(row[1], name) && First(std::string(row[0]))) *target = std::move(name);
  }

  // LIST OPTION P0 ... P11
  void Choices(std::string_view line) {
    const Row row(line, 2 + kRouteCounters);
    int list = 0, option = 0;
    if (!Fields(row, 2 + kRouteCounters, 2 + kRouteCounters) ||
        !Number(row[0], "choice list", 0, kChoiceLists - 1, list) ||
        !Number(row[1], "option", 1, kChoiceOptions, option))
      return;
    ChoicePointRow points{};
    for (int i = 0; i < kRouteCounters; ++i) {
      int v = 0;
      if (!Number(row[size_t(2 + i)], "route point", 0, 255, v)) return;
      points[size_t(i)] = uint8_t(v);
    }
    // The same row number that CommitChoice computes: list 0 option 1 is row 1, list 23 option 3
    // is row 72, the last of the 73. No line can fill row 0.
    if (First(std::to_string(list) + " " + std::to_string(option))) c_.choicePoints_[size_t(3 * list + option)] = points;
  }

  // GROUP CG NAME...
  void Cg(std::string_view line) {
    const Row row(line, 2 + size_t(shape_.CgVariants));
    int group = 0, cg = 0;
    if (!Fields(row, 3, 2 + size_t(shape_.CgVariants)) || !Number(row[0], "CG group", 0, shape_.CgGroups - 1, group) ||
        !Number(row[1], "CG", 0, shape_.CgsPerGroup - 1, cg))
      return;
    // All names are checked before First and before the first store, so one bad name leaves the
    // whole CG untouched. A row may name fewer variants than the shape has; the position of a name
    // is its variant.
    std::vector<std::string> names(row.Count() - 2);
    for (size_t i = 0; i < names.size(); ++i)
      if (!Name(row[2 + i], names[i])) return;
    if (!First(std::to_string(group) + " " + std::to_string(cg))) return;
    for (size_t v = 0; v < names.size(); ++v) c_.cgNames_[size_t(c_.CgIndex(group, cg, int(v)))] = std::move(names[v]);
  }

  // GROUP PAGE PAGE-PICTURE THUMBNAILS [PAGE-BUTTONS]
  void Gallery(std::string_view line) {
    const Row row(line, 5);
    int group = 0, page = 0;
    if (!Fields(row, 4, 5) || !Number(row[0], "gallery group", 0, kGalleryGroupsMax - 1, group)) return;
    // The group must have passed its range check before it indexes the shape, which is why the
    // page is checked in a second step.
    const int pages = shape_.GalleryPages[size_t(group)];
    if (pages == 0) {
      Fail("gallery group " + std::to_string(group) + " has no pages");
      return;
    }
    GalleryPictures p;
    if (!Number(row[1], "page", 0, pages - 1, page) || !Name(row[2], p.Page) || !Name(row[3], p.Thumbnails) ||
        (row.Count() == 5 && !Name(row[4], p.PageButtons)))
      return;
    if (First(std::to_string(group) + " " + std::to_string(page)))
      c_.gallery_[size_t(group * kGalleryPagesMax + page)] = std::move(p);
  }

  // SCENE SCRIPT
  void Replay(std::string_view line) {
    const Row row(line, 2);
    int scene = 0;
    std::string script;
    if (!Fields(row, 2, 2) || !Number(row[0], "replay scene", 1, std::min(shape_.ReplayScenes, kReplayScenesMax), scene) ||
        !Name(row[1], script))
      return;
    if (First(std::to_string(scene))) c_.replayScripts_[size_t(scene - 1)] = std::move(script);
  }

  // GROUP SCENE SCRIPT
  void Museum(std::string_view line) {
    const Row row(line, 3);
    int group = 0, scene = 0;
    std::string script;
    if (!Fields(row, 3, 3) || !Number(row[0], "museum group", 0, kMuseumGroups - 1, group)) return;
    // The slots lie kMuseumSlots apart whatever a group's own count: group 1 with 13 scenes takes
    // scenes 0 to 12, and its scene 12 goes to slot 1 x 20 + 12 = 32.
    const int scenes = std::min<int>(shape_.MuseumSceneCounts[size_t(group)], kMuseumSlots);
    if (scenes <= 0) {
      Fail("museum group " + std::to_string(group) + " has no scenes");
      return;
    }
    if (!Number(row[1], "scene", 0, scenes - 1, scene) || !Name(row[2], script)) return;
    if (First(std::to_string(group) + " " + std::to_string(scene)))
      c_.museumScripts_[size_t(group * kMuseumSlots + scene)] = std::move(script);
  }

  // BUTTON VOICE VOICE VOICE
  void ExitVoices(std::string_view line) {
    const Row row(line, 1 + kHeroines);
    int button = 0;
    std::array<std::string, kHeroines> voices;
    if (!Fields(row, 1 + kHeroines, 1 + kHeroines) || !Number(row[0], "side button", 1, kExitVoiceButtons, button))
      return;
    for (int k = 0; k < kHeroines; ++k)
      if (!Name(row[size_t(1 + k)], voices[size_t(k)])) return;
    // Buttons count from 1 and the array from 0, so button 4 fills element 3, with its three
    // voices together.
    if (First(std::to_string(button))) c_.exitVoices_[size_t(button - 1)] = std::move(voices);
  }

  // ENTRY PICTURE VOICE NAME
  void Staff(std::string_view line) {
    const Row row(line, 3);
    int entry = 0;
    StaffEntry e;
    // The name is the rest of the line and may contain blanks. This check comes first because the
    // next one reads row[0] to row[2].
    if (!WithText(row, 3, "an entry, a picture, a voice and a name")) return;
    if (!Number(row[0], "staff entry", 1, kStaffEntries, entry) || !Name(row[1], e.Picture) ||
        !Name(row[2], e.Voice, true) || !Text(row.Rest(), kStaffNameBytes, e.Name))
      return;
    // Entries 1 to 8 have to give "-" as their voice.
    if (!e.Voice.empty() && entry < kFirstVoicedStaffEntry) {
      Fail("only staff entries " + std::to_string(kFirstVoicedStaffEntry) + " to " + std::to_string(kStaffEntries) +
           " have a voice");
      return;
    }
    if (First(std::to_string(entry))) c_.staff_[size_t(entry - 1)] = std::move(e);
  }

  // LINE VOICE TEXT
  void Epilogue(std::string_view line) {
    const Row row(line, 2);
    int index = 0;
    EpilogueEntry e;
    if (!WithText(row, 2, "a line number, a voice and the text")) return;
    if (!Number(row[0], "epilogue line", 0, shape_.EpilogueLines - 1, index) || !Name(row[1], e.Voice, true) ||
        !Text(row.Rest(), kEpilogueLineBytes, e.Line))
      return;
    // Epilogue lines count from 0, so the index is used as it is, unlike the staff entries.
    if (First(std::to_string(index))) c_.epilogue_[size_t(index)] = std::move(e);
  }

  // heroine H NAME | icons H VOICE... | exclude VOICE...
  void Backlog(std::string_view line) {
    // Line has already dropped empty lines, so there is a first word to choose the form of the row
    // by.
    const Row head(line, 1);
    if (head[0] == "heroine") {
      const Row row(line, 2);
      int heroine = 0;
      std::string name;
      if (!WithText(row, 2, "heroine, her number and her name") ||
          !Number(row[1], "heroine", 1, kHeroines, heroine) || !Text(row.Rest(), kSpeakerNameBytes, name))
        return;
      if (First("heroine " + std::to_string(heroine))) c_.backlogNames_[size_t(heroine - 1)] = std::move(name);
      return;
    }
    const bool icons = head[0] == "icons";
    if (!icons && head[0] != "exclude") {
      Fail("a row of this table is heroine, icons or exclude");
      return;
    }
    const size_t skip = icons ? 2 : 1;
    // A line holds fewer words than it has bytes, so this limit splits all of them and leaves no
    // rest to check.
    const Row row(line, kLineBytesMax);
    int heroine = 0;
    if (row.Count() <= skip) {
      Fail("a row of this table names its voices");
      return;
    }
    if (icons && !Number(row[1], "heroine", 1, kHeroines, heroine)) return;
    // The heroine was checked just above, so heroine - 1 is a valid index; for exclude that side
    // is not evaluated.
    std::vector<std::string>& list = icons ? c_.backlogIcons_[size_t(heroine - 1)] : c_.backlogExclusions_;
    const size_t room = icons ? kBacklogIconVoicesMax : kBacklogExclusionsMax;
    std::vector<std::string> names(row.Count() - skip);
    for (size_t i = 0; i < names.size(); ++i)
      if (!Name(row[skip + i], names[i])) return;
    // These rows add to their list, so several may serve one heroine and First is not asked. The
    // room is tested for the whole row: with 630 voices held, a row of 12 is refused entirely and
    // the limit stays 640.
    if (list.size() + names.size() > room) {
      Fail("more than " + std::to_string(room) + " voices in this list");
      return;
    }
    for (std::string& n : names) list.push_back(std::move(n));
  }

  const ContentShape& shape_;
  ContentReading& out_;
  GameContent& c_;
  int number_ = 0;
  Table table_ = Table::None;
  std::set<std::string> given_;
};

ContentReading ContentReader::Read(std::string_view text, const ContentShape& shape) {
  ContentReading out{GameContent(shape), {}};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Lines lines(shape, out);
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Blank and comment lines are counted too, so the numbers match those of a text editor.
    // Without a final \n, end is npos and substr takes all that is left.
    lines.Line(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // Reading does not fail as a whole; the caller learns of refused lines from Problems.
  return out;
}
