// The content file's reader: a row of every table of each program, the bad lines (each
// skipped and named with its number and reason, the rest of the file still read), and the
// bounds of names and tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "scenario/content/ContentReader.h"

namespace {

// The shape sets which tables a program has and how far their indexes run, so one line can be good
// for one program and bad for the other. CG 0 10 is the last entry of the second program, while
// the first goes on to 5 24.
const ContentShape kFirst = ContentValuesOf(Program::First).Shape;
const ContentShape kSecond = ContentValuesOf(Program::Second).Shape;

// The reader takes UTF-8 text and hands out Shift-JIS, so expected texts written as UTF-8 literals
// have to pass through this before they are compared.
std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

// The text mixes forms that must all read alike: a byte order mark, CRLF and LF line ends, a
// comment, a blank line, and fields parted by tabs or runs of spaces with blanks at both ends of a
// row.
TEST(ContentReader, ReadsARowOfEveryTableOfTheFirstProgram) {
  const ContentReading r = ContentReader::Read(
      "\xEF\xBB\xBF# a comment, then a blank line\r\n"
      "\r\n"
      "[faces]\n"
      "  chara01a.bmp\tface01.bmp   12  \n"
      "[choices]\n"
      "3 2  1 0 0 0 0 0 0 0 0 0 0 255\n"
      "[cg]\n"
      "1 24 ev10a.bmp ev10b.bmp ev10c.bmp\n"
      "[gallery]\n"
      "0 1 cg_page0b.bmp cg_thumb0b.bmp cg_button0.bmp\n"
      "5 0 cg_page5.bmp cg_thumb5.bmp\n"
      "[replay]\n"
      "1 torvik001_01.s\n"
      "5 torvik012_03b.s\n"
      "[museum]\n"
      "3 15 sh316.s\n"
      "[exitvoices]\n"
      "4 mio0001.ogg ren0002.ogg sae0003.ogg\n"
      "[staff]\n"
      "1 staff01.bmp - 原画　水野 ミオ\n"
      "11 staff11.bmp sae0100.ogg 声　サエ\n"
      "[backlog]\n"
      "heroine 2 サエ\n"
      "icons 2 sae0001.ogg sae0002.ogg\n"
      "icons 2 sae0003.ogg\n"
      "exclude sae0900.ogg\n",
      kFirst);
  // The streamed message is evaluated only when the expectation fails, so Problems[0] is not
  // touched while the list is empty.
  EXPECT_TRUE(r.Problems.empty()) << r.Problems[0].Line << ": " << r.Problems[0].Reason;
  const GameContent& c = r.Content;

  ASSERT_EQ(c.FaceSheets().size(), 1u);
  const FaceSheet* f = c.FaceSheetOf("CHARA01A.BMP");  // as the engine upper-cases names
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Sheet, "face01.bmp");
  EXPECT_EQ(f->Kind, 12);
  EXPECT_EQ(c.FaceSheetOf("chara02a.bmp"), nullptr);

  // A row is found as list * 3 + option, with the option counted from 1. List 3, option 2 lands in
  // row 11, and the twelve points behind those two numbers fill points[0] to points[11]; row 10,
  // option 1 of the same list, was not given and stays zero.
  const ChoicePointRow& points = c.ChoicePointTable(3 * 3 + 2);
  EXPECT_EQ(points[0], 1);
  EXPECT_EQ(points[11], 255);
  EXPECT_EQ(c.ChoicePointTable(3 * 3 + 1)[0], 0);

  EXPECT_EQ(c.CgNameTable(1, 24, 0), "ev10a.bmp");
  EXPECT_EQ(c.CgNameTable(1, 24, 2), "ev10c.bmp");
  EXPECT_EQ(c.CgNameTable(1, 24, 3), "");
  EXPECT_EQ(c.CgVariantCount(1, 24), 3);
  EXPECT_EQ(c.CgVariantCount(0, 0), 0);

  EXPECT_EQ(c.GalleryPictureTables(0, 1).Page, "cg_page0b.bmp");
  EXPECT_EQ(c.GalleryPictureTables(0, 1).PageButtons, "cg_button0.bmp");
  EXPECT_EQ(c.GalleryPictureTables(5, 0).Thumbnails, "cg_thumb5.bmp");
  EXPECT_EQ(c.GalleryPictureTables(5, 0).PageButtons, "");

  EXPECT_EQ(c.ReplayScriptTable(1), "torvik001_01.s");
  EXPECT_EQ(c.ReplayScriptTable(5), "torvik012_03b.s");
  EXPECT_EQ(c.ReplayScriptTable(2), "");
  EXPECT_EQ(c.MuseumScriptTable(3, 15), "sh316.s");
  EXPECT_EQ(c.ExitVoiceTable(4, 0), "mio0001.ogg");
  EXPECT_EQ(c.ExitVoiceTable(4, 2), "sae0003.ogg");

  // The name is the rest of the line, spaces and all, in Shift-JIS.
  EXPECT_EQ(c.StaffTable(1).Name, Sjis("原画　水野 ミオ"));
  EXPECT_EQ(c.StaffTable(1).Picture, "staff01.bmp");
  // A lone - in the voice column stands for no voice and is stored as an empty name.
  EXPECT_EQ(c.StaffTable(1).Voice, "");
  EXPECT_EQ(c.StaffTable(11).Voice, "sae0100.ogg");
  EXPECT_EQ(c.StaffTable(5).Name, "");

  // The backlog's heroines: her name, her voices in order over several rows, the list of
  // voices without icon.
  EXPECT_EQ(c.BacklogSpeakerNames(2), Sjis("サエ"));
  EXPECT_EQ(c.BacklogSpeakerNames(1), "");
  // Rows starting with icons add to the heroine's list instead of replacing it: two names from the
  // first row and one from the second give three in file order.
  EXPECT_EQ(c.BacklogIconTables(2), (std::vector<std::string>{"sae0001.ogg", "sae0002.ogg", "sae0003.ogg"}));
  EXPECT_TRUE(c.BacklogIconTables(4).empty());
  EXPECT_EQ(c.BacklogExclusions(), std::vector<std::string>{"sae0900.ogg"});
}

// The second program takes more variants per CG than the first: this row has seven names, where a
// sixth is already too many for the first program. An epilogue line keeps its leading ＃ as text,
// which is a different character from the # that opens a comment.
TEST(ContentReader, ReadsTheSecondProgramsOwnTables) {
  const ContentReading r = ContentReader::Read(
      "[dayplate]\n"
      "plate day_plate.bmp\n"
      "parts day_parts.bmp\n"
      "[cg]\n"
      "0 10 e1.bmp e2.bmp e3.bmp e4.bmp e5.bmp e6.bmp e7.bmp\n"
      "[epilogue]\n"
      "0 - ＃ミオ\n"
      "1 mio0001.ogg 「春になったら、また来よう」\n"
      "53 - 終わり\n",
      kSecond);
  EXPECT_TRUE(r.Problems.empty()) << r.Problems[0].Line << ": " << r.Problems[0].Reason;
  const GameContent& c = r.Content;
  EXPECT_EQ(c.DayPlatePicture(), "day_plate.bmp");
  EXPECT_EQ(c.DayPartsPicture(), "day_parts.bmp");
  EXPECT_EQ(c.CgVariantCount(0, 10), 7);
  EXPECT_EQ(c.CgNameTable(0, 10, 6), "e7.bmp");
  EXPECT_EQ(c.EpilogueLines(0), Sjis("＃ミオ"));
  EXPECT_EQ(c.EpilogueVoices(0), "");
  EXPECT_EQ(c.EpilogueVoices(1), "mio0001.ogg");
  EXPECT_EQ(c.EpilogueLines(53), Sjis("終わり"));
  EXPECT_EQ(c.EpilogueLines(2), "");
}

TEST(ContentReader, ReportsEachBadLineWithItsNumberAndReadsTheRest) {
  // Many cases stand one step past a limit: CG 25 against 0 to 24, 27 voices against 26, 1025
  // bytes against 1024. The reason also tells which check refused the line: -1 and 99999999999
  // fail as numbers and do not reach the range check, so neither can wrap round into a valid row.
  struct Case {
    const ContentShape* shape;
    const char* table;  // the table the line is read in ("" before any)
    std::string line;
    const char* reason;  // part of the reason given
  } cases[] = {
      {&kFirst, "", "chara01a.bmp face01.bmp 0", "before the first [table]"},
      {&kFirst, "faces", "[facez]", "no table [facez]"},
      {&kFirst, "faces", "[faces", "ends with ]"},
      {&kFirst, "faces", "[epilogue]", "this program has no table [epilogue]"},
      {&kFirst, "faces", "[dayplate]", "this program has no table [dayplate]"},
      {&kSecond, "faces", "[gallery]", "this program has no table [gallery]"},
      {&kSecond, "faces", "[replay]", "this program has no table [replay]"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp", "has 3 fields"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp 0 1", "has 3 fields"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp 88", "face row 88 is not 0 to 87"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp -1", "not a number: -1"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp 1x", "not a number: 1x"},
      {&kFirst, "faces", "chara01a.bmp face01.bmp 99999999999", "not a number"},
      {&kFirst, "faces", "chara01a.bmp ..\\..\\save\\Config.dat 0", "not a file name"},
      {&kFirst, "faces", "chara01a.bmp ../face01.bmp 0", "not a file name"},
      {&kFirst, "faces", "chara01a.bmp C:face01.bmp 0", "not a file name"},
      {&kFirst, "faces", ".. face01.bmp 0", "not a file name"},
      {&kFirst, "faces", "CHARA00.BMP face02.bmp 0", "given before"},  // the file's first row names chara00.bmp
      {&kSecond, "dayplate", "plates day.bmp", "plate or parts"},
      {&kFirst, "choices", "24 1 0 0 0 0 0 0 0 0 0 0 0 0", "choice list 24 is not 0 to 23"},
      {&kFirst, "choices", "0 0 0 0 0 0 0 0 0 0 0 0 0 0", "option 0 is not 1 to 3"},
      {&kFirst, "choices", "0 1 0 0 0 0 0 0 0 0 0 0 0 256", "route point 256 is not 0 to 255"},
      {&kFirst, "choices", "0 1 0 0 0 0 0 0 0 0 0 0 0", "has 14 fields"},
      {&kFirst, "cg", "6 0 ev.bmp", "CG group 6 is not 0 to 5"},
      {&kFirst, "cg", "0 25 ev.bmp", "CG 25 is not 0 to 24"},
      {&kFirst, "cg", "0 0 a.bmp b.bmp c.bmp d.bmp e.bmp f.bmp", "has 3 to 7 fields"},
      {&kFirst, "cg", "0 0", "has 3 to 7 fields"},
      {&kSecond, "cg", "1 0 ev.bmp", "CG group 1 is not 0 to 0"},
      {&kSecond, "cg", "0 11 ev.bmp", "CG 11 is not 0 to 10"},
      {&kFirst, "gallery", "4 1 page.bmp thumbs.bmp", "page 1 is not 0 to 0"},
      {&kFirst, "gallery", "0 0 page.bmp", "has 4 to 5 fields"},
      {&kFirst, "replay", "0 torvik.s", "replay scene 0 is not 1 to 5"},
      {&kFirst, "replay", "6 torvik.s", "replay scene 6 is not 1 to 5"},
      {&kFirst, "replay", "1 ..\\start.s", "not a file name"},
      {&kFirst, "replay", "1", "has 2 fields"},
      {&kFirst, "museum", "2 1 sh201.s", "scene 1 is not 0 to 0"},
      {&kFirst, "museum", "6 0 sh601.s", "museum group 6 is not 0 to 5"},
      {&kFirst, "museum", "0 0 sh\x01.s", "not a file name"},
      {&kFirst, "exitvoices", "0 a.ogg b.ogg c.ogg", "side button 0 is not 1 to 4"},
      {&kFirst, "exitvoices", "1 a.ogg b.ogg", "has 4 fields"},
      {&kFirst, "backlog", "heroine 4 名前", "heroine 4 is not 1 to 3"},
      {&kFirst, "backlog", "heroine 1", "her number and her name"},
      {&kFirst, "backlog", "icons 1", "names its voices"},
      {&kFirst, "backlog", "icons 0 a.ogg", "heroine 0 is not 1 to 3"},
      {&kFirst, "backlog", "exclude ../a.ogg", "not a file name"},
      {&kFirst, "backlog", "exclude " + [] { std::string v; for (int i = 0; i < 27; ++i) v += " v" + std::to_string(i) + ".ogg"; return v; }(), "more than 26 voices"},
      {&kFirst, "backlog", "heroines 1 名前", "heroine, icons or exclude"},
      {&kFirst, "staff", "12 staff12.bmp - 名前", "staff entry 12 is not 1 to 11"},
      {&kFirst, "staff", "3 staff03.bmp mio0001.ogg 名前", "only staff entries 9 to 11 have a voice"},
      {&kFirst, "staff", "3 staff03.bmp -", "an entry, a picture, a voice and a name"},
      {&kSecond, "epilogue", "54 - 終わり", "epilogue line 54 is not 0 to 53"},
      {&kSecond, "epilogue", "0 -", "a line number, a voice and the text"},
      {&kSecond, "epilogue", "0 - \xFF\xFE broken", "Shift-JIS can hold"},
      {&kSecond, "epilogue", "0 - 花が咲く😀", "Shift-JIS can hold"},
      {&kFirst, "faces", std::string(1025, 'a'), "longer than 1024 bytes"},
  };
  for (const Case& c : cases) {
    // The bad line sits between two good ones, in the table of the case.
    std::string text = "[faces]\nchara00.bmp face00.bmp 1\n";
    if (*c.table == '\0') text = c.line + "\n[faces]\nchara00.bmp face00.bmp 1\n";
    else text += std::string("[") + c.table + "]\n" + c.line + "\n";
    // A fresh header after the bad line shows that reading picks up again, even where the bad line
    // was itself a header and the rows under it would be skipped.
    text += "[museum]\n0 0 sh001.s\n";
    const ContentReading r = ContentReader::Read(text, *c.shape);
    ASSERT_EQ(r.Problems.size(), 1u) << c.line;
    EXPECT_EQ(r.Problems[0].Line, *c.table == '\0' ? 1 : 4) << c.line;
    EXPECT_NE(r.Problems[0].Reason.find(c.reason), std::string::npos) << c.line << " gave: " << r.Problems[0].Reason;
    EXPECT_EQ(r.Content.FaceSheetOf("chara00.bmp")->Kind, 1) << c.line;
    EXPECT_EQ(r.Content.MuseumScriptTable(0, 0), "sh001.s") << c.line;
  }
}

TEST(ContentReader, RowsOfAnUnknownTableAreSkippedWithItsHeaderReportedOnce) {
  const ContentReading r = ContentReader::Read(
      "[epilogue]\n0 - a\n1 - b\n[faces]\nx.bmp y.bmp 0\n[faces]\nx.bmp z.bmp 1\n", kFirst);
  ASSERT_EQ(r.Problems.size(), 2u);
  EXPECT_EQ(r.Problems[0].Line, 1);
  EXPECT_EQ(r.Problems[1].Line, 7);  // a table may start again; its rows still count once
  EXPECT_EQ(r.Content.FaceSheetOf("x.bmp")->Sheet, "y.bmp");
}

TEST(ContentReader, NamesAreCutAtTheirFieldsSizeOnACharacterBoundary) {
  const std::string longName = std::string(126, 'a') + "あ.bmp";  // the double-byte character would end at 128
  const std::string staffName = "あいうえおかきくけこさしすせそ" "たち";  // 34 bytes in Shift-JIS
  std::string line;
  for (int i = 0; i < 60; ++i) line += "花";  // 120 bytes
  const ContentReading first = ContentReader::Read(
      "[cg]\n0 0 " + longName + "\n[staff]\n1 staff01.bmp - " + staffName + "\n", kFirst);
  ASSERT_TRUE(first.Problems.empty());
  // The first 126 bytes fit and あ would take bytes 127 and 128. It is dropped whole, since keeping
  // byte 127 would leave half a character, and the .bmp behind it goes too. Cutting a name is not
  // reported, so Problems stays empty.
  EXPECT_EQ(first.Content.CgNameTable(0, 0, 0), std::string(126, 'a'));
  // Sixteen double-byte characters, 32 bytes, are kept of the seventeen.
  EXPECT_EQ(first.Content.StaffTable(1).Name, Sjis("あいうえおかきくけこさしすせそた"));
  const ContentReading second = ContentReader::Read("[epilogue]\n7 - " + line + "\n", kSecond);
  ASSERT_TRUE(second.Problems.empty());
  // The 60 characters make 120 bytes. The exact match holds only for an even limit of at most 120,
  // because the kept text consists of whole two-byte characters.
  EXPECT_EQ(second.Content.EpilogueLines(7).size(), kEpilogueLineBytes);
}

// Lookups with a bad index must give back an empty value and not fail, so callers can ask without
// checking the range first.
TEST(ContentReader, IndexesOutsideATableReadEmpty) {
  const GameContent c = ContentReader::Read("[museum]\n2 0 sh201.s\n[staff]\n1 s.bmp - n\n", kFirst).Content;
  EXPECT_EQ(c.MuseumScriptTable(2, 0), "sh201.s");
  EXPECT_EQ(c.MuseumScriptTable(2, 1), "");  // beyond the group's one scene
  EXPECT_EQ(c.MuseumScriptTable(-1, 0), "");
  EXPECT_EQ(c.MuseumScriptTable(6, 0), "");
  for (int scene : {-1, 0, 6}) EXPECT_EQ(c.ReplayScriptTable(scene), "") << scene;
  // Row 0 is outside too: the lowest row in use is list 0 with option 1, which is 0 * 3 + 1 = 1.
  for (int row : {-1, 0, kChoicePointRows, 1000}) EXPECT_EQ(c.ChoicePointTable(row), ChoicePointRow{}) << row;
  EXPECT_EQ(c.CgNameTable(0, 0, 5), "");
  EXPECT_EQ(c.CgNameTable(6, 0, 0), "");
  EXPECT_EQ(c.CgNameTable(0, -1, 0), "");
  EXPECT_EQ(c.GalleryPictureTables(4, 1).Page, "");
  EXPECT_EQ(c.GalleryPictureTables(-1, 0).Page, "");
  EXPECT_EQ(c.ExitVoiceTable(0, 0), "");
  EXPECT_EQ(c.ExitVoiceTable(5, 0), "");
  EXPECT_EQ(c.ExitVoiceTable(1, 3), "");
  EXPECT_EQ(c.StaffTable(0).Name, "");
  EXPECT_EQ(c.StaffTable(12).Name, "");
  EXPECT_EQ(c.EpilogueLines(0), "");  // the first program has no epilogue
  EXPECT_EQ(c.DayPlatePicture(), "");
}

}  // namespace
