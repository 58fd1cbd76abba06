// The load and save screens as a player meets them: which file each row names on each
// page, the pages and their keys, the slot lines and thumbnails, the box, the exits,
// and the files a save writes (or, failing, leaves alone).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "scenario/save/SaveRecord.h"
#include "screens/LoadScreen.h"
#include "screens/SaveScreen.h"
#include "screens/SlotPageLayout.h"
#include "tests/save/SaveWorld.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/WindowPictures.h"

namespace save_test {
namespace {

namespace fs = std::filesystem;

const char* Name(Program p) { return p == Program::First ? "first" : "second"; }

// Options for a world whose start.s is the saving story, the script that StartStory loads by
// default. Tests add their own Files or further Scripts to the result before they build the
// SaveWorld from it.
WorldOptions Story(Program program, std::vector<std::pair<size_t, uint8_t>> config = {}) {
  WorldOptions o;
  o.Game = program;
  o.Config = std::move(config);
  o.Scripts = {{"start.s", SavingStory(program)}};
  return o;
}

// The save screen over the story's first message.
bool OpenSave(SaveWorld& w) { return w.PlayToFirstMessage() && w.OpenFromWindow(ModeSave); }

int ScreenState(uint8_t mode) { return TheApp->Modes.ScreenState(mode); }

// A point of the page's own picture that nothing is drawn over.
uint32_t PageShown(const SaveWorld& w) { return w.Pixel(790, 10); }

// Side button 1 turns to the next page and 2 to the one before. A failed ASSERT in a void helper
// like this one leaves only the helper, so the calling test still runs on.
void TurnPage(SaveWorld& w, uint8_t mode, int side) {
  w.ClickSide(side);
  ASSERT_TRUE(w.UntilScreenState(mode, 2, 200));
}

// Saves through the box on the page now shown, which must be taking input. Rows count from 1 and
// slots from 0, ten to a page, so the slot is 10 x page + row - 1: row 3 of page 2 is slot 22.
void SaveInRow(SaveWorld& w, int row) {
  w.ClickRow(row);
  w.Session().Tick(1);  // the box opens the frame after the click
  ASSERT_EQ(ScreenState(ModeSave), SaveScreen::kConfirmSave);
  w.ClickYes();
  w.Session().Tick(1);
  // The screen takes input again after a save that failed as well as after one that worked, so
  // this proves nothing about the file. Callers check the folder, the line or the boxes
  // themselves.
  ASSERT_EQ(ScreenState(ModeSave), SlotPageScreen::kInput);
}

// Every name in the folder, the configuration file's included, so a leftover of a write shows up
// too. Directory iteration has no fixed order, hence the sort before lists are compared.
std::vector<std::string> SaveFolder(const SaveWorld& w) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(w.Folder() / "save")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The slot line's marks from x 150 on, as the columns of the line's characters.
std::vector<int> LineMarks(const SaveWorld& w, int row) {
  std::vector<int> marks;
  // Digits stand 14 pixels apart, but separators are narrower. After the digit at 192 the
  // separator's column is read at 210 and the next digit at 216, 24 further on instead of 28;
  // between hour and minute the step from 306 to 328 is only 22.
  for (int x : {150, 164, 178, 192, 210, 216, 230, 248, 254, 268, 286, 292, 306, 322, 328, 342})
    marks.push_back(w.MarkAt(x, row));
  return marks;
}
// The column height expected for a digit, one more than the digit itself: D(0) is 1 and D(7) is 8.
// It is never 0, which is what MarkAt gives where there is no mark.
int D(int digit) { return MarkHeightOf(FullWidthDigit(digit)); }
// Four digits of year, then month, day, hour and minute, each padded to two. Height 12 is the
// separator between the date's parts and before the hour, 13 the one between hour and minute.
const std::vector<int> kMarch5th2005At0907 = {D(2), D(0), D(0), D(5), 12, D(0), D(3), 12,
                                              D(0), D(5), 12,   D(0), D(9), 13, D(0), D(7)};
// A slot file of the program holding one record, its fields as the test sets them, and
// `extra` bytes more or fewer.
void WriteRecord(const fs::path& game, Program program, int slot, const std::function<void(SaveRecord&)>& set,
                 long extra = 0) {
  // Starts from a fresh record, so a field that `set` leaves alone keeps its initial value.
  auto r = NewSaveRecord();
  set(*r);
  std::vector<uint8_t> bytes(r->Bytes().begin(), r->Bytes().end());
  // A negative `extra` cuts the end off the record and a positive one appends 0x5A bytes. It must
  // not go below minus the record's size, or the sum turns into a huge unsigned length.
  bytes.resize(size_t(long(bytes.size()) + extra), 0x5A);
  char name[32];
  // The slot number is padded to two digits, so slot 7 of the first program is savefile07.sav and
  // that of the second save_file07.sav.
  std::snprintf(name, sizeof name, program == Program::First ? "savefile%02d.sav" : "save_file%02d.sav", slot);
  testing_support::WriteFile(game / "save" / name, bytes);
}

void Date(SaveRecord& r, uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi) {
  r.Year = y;
  r.Month = mo;
  r.Day = d;
  r.Hour = h;
  r.Minute = mi;
}

// An empty slot's line has no narrow separators: its 14 characters are all 14 pixels apart, from x
// 150 to 332. LineMarks' positions would miss most of its columns.
std::vector<int> EmptyLineMarks(const SaveWorld& w, int row) {
  std::vector<int> marks;
  for (int i = 0; i < 14; ++i) marks.push_back(w.MarkAt(150 + 14 * i, row));
  return marks;
}
// Height 14 is the character standing in for a digit, and the 0 at x 262 is the gap between date
// and time. The first group has two places here, not the four of a dated line.
const std::vector<int> kEmptyLine = {14, 14, 12, 14, 14, 12, 14, 14, 0, 14, 14, 13, 14, 14};

TEST(SlotScreens, EachRowOfEachPageIsItsOwnSlotFile) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    SaveWorld w(Story(program));
    // The clock is set before any save, because the date in the new slot line comes from it.
    w.Session().Backend().SetLocalTime({2005, 3, 5, 9, 7});
    ASSERT_TRUE(OpenSave(w));
    EXPECT_EQ(PageShown(w), PageColour(true, 0, false));
    TurnPage(w, ModeSave, 2);  // back from the first page to the last
    EXPECT_EQ(PageShown(w), PageColour(true, 5, false));
    // Page 5, row 10 is the last slot of all, 5 x 10 + 9 = 59.
    SaveInRow(w, 10);
    // Three turns forward go from page 5 round to 0, then 1, then 2.
    TurnPage(w, ModeSave, 1);
    TurnPage(w, ModeSave, 1);
    TurnPage(w, ModeSave, 1);
    EXPECT_EQ(PageShown(w), PageColour(true, 2, false));
    SaveInRow(w, 3);
    EXPECT_EQ(LineMarks(w, 3), kMarch5th2005At0907) << "the new line shows as the box closes";
    const bool first = program == Program::First;
    const std::vector<std::string> expected =
        first ? std::vector<std::string>{"Config.dat", "savefile22.sav", "savefile59.sav"}
              : std::vector<std::string>{"Config2.dat", "save_file22.sav", "save_file59.sav"};
    // The whole list is compared, so a slot file under a wrong number or a temporary file left
    // behind fails here as surely as a missing save.
    EXPECT_EQ(SaveFolder(w), expected) << "no other file, and nothing left of the writes";
    EXPECT_EQ(fs::file_size(w.SlotFile(22)), kSaveRecordSize);
    EXPECT_EQ(fs::file_size(w.SlotFile(59)), kSaveRecordSize);
  }
}

TEST(SlotScreens, PagesGoRoundByButtonsAndKeysAndAreRemembered) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    SaveWorld w(Story(program, {{kLastSavePageAt, 5}}));
    ASSERT_TRUE(OpenSave(w));
    EXPECT_EQ(PageShown(w), PageColour(true, 5, false));
    // Right is the next page, round to the first; a held key turns one page.
    w.Session().PressKey(platform::KeyRight);
    // The fade has to be seen first. The screen is still taking input when the key goes down, so
    // waiting for kInput alone could succeed before the page has begun to turn.
    ASSERT_TRUE(w.UntilScreenState(ModeSave, SlotPageScreen::kPageFade, 5));
    ASSERT_TRUE(w.UntilScreenState(ModeSave, SlotPageScreen::kInput, 200));
    // The key stays down through these 100 frames; if holding it repeated the turn, the page would
    // have moved on from 0.
    w.Session().Tick(100);
    EXPECT_EQ(PageShown(w), PageColour(true, 0, false));
    w.Session().ReleaseKey(platform::KeyRight);
    w.Session().PressKey(platform::KeyLeft);
    ASSERT_TRUE(w.UntilScreenState(ModeSave, SlotPageScreen::kPageFade, 5));
    w.Session().ReleaseKey(platform::KeyLeft);
    ASSERT_TRUE(w.UntilScreenState(ModeSave, SlotPageScreen::kInput, 200));
    EXPECT_EQ(PageShown(w), PageColour(true, 5, false));
    // Two turns back from page 5, to 4 and then 3.
    TurnPage(w, ModeSave, 2);
    TurnPage(w, ModeSave, 2);
    EXPECT_EQ(ConfigData->LastSavePage, 3) << "kept at each turn";
    // Leaving on page 3 opens it again there.
    w.RightClick();
    ASSERT_TRUE(w.UntilMessageWaits(20));
    ASSERT_TRUE(w.OpenFromWindow(ModeSave));
    EXPECT_EQ(PageShown(w), PageColour(true, 3, false));
  }
  // A page no screen writes, from a damaged configuration, is the last one.
  SaveWorld w(Story(Program::First, {{kLastLoadPageAt, 9}}));
  ASSERT_TRUE(w.OpenLoadFromTitle());
  EXPECT_EQ(PageShown(w), PageColour(false, 5, false));
}

TEST(SlotScreens, SlotLinesShowTheDateInFullWidthDigitsAndTheDay) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    WorldOptions o = Story(program);
    o.Files = [program](const fs::path& game) {
      // Slot n shows in row n + 1 of the first page. Slot 1 gets no file, which makes row 2 the
      // plain empty row the others are compared with.
      WriteRecord(game, program, 0, [](SaveRecord& r) { Date(r, 2005, 3, 5, 9, 7); });
      // Five digits of year do not fit the line's four places, and the month of 100 in the next
      // record does not fit its two. Both records are shown as empty slots.
      WriteRecord(game, program, 2, [](SaveRecord& r) { Date(r, 10000, 1, 1, 1, 1); });
      WriteRecord(game, program, 3, [](SaveRecord& r) { Date(r, 2005, 100, 1, 1, 1); });
      WriteRecord(game, program, 4, [](SaveRecord& r) {
        Date(r, 2005, 3, 5, 9, 7);
        // Days count from 0, so 28 lies beyond the sheet's first column, which ends with day 26.
        r.DayNumber = 28;
      });
      WriteRecord(game, program, 5, [](SaveRecord& r) {
        Date(r, 2005, 3, 5, 9, 7);
        r.DayNumber = 255;
      });
      // The cut takes the date fields away with the end of the record, so the date set here never
      // reaches the file.
      WriteRecord(game, program, 6, [](SaveRecord& r) { Date(r, 2005, 3, 5, 9, 7); }, -2119000);
      WriteRecord(game, program, 7, [](SaveRecord& r) { Date(r, 2005, 3, 5, 9, 7); }, +1);
    };
    SaveWorld w(o);
    ASSERT_TRUE(w.OpenLoadFromTitle());
    // The highlight would otherwise replace the normal page colour that the day checks below
    // expect where no day is drawn.
    w.MoveMouse(560, 50);  // over no row
    w.Session().Tick(1);
    EXPECT_EQ(LineMarks(w, 1), kMarch5th2005At0907);
    EXPECT_EQ(EmptyLineMarks(w, 2), kEmptyLine) << "no file";
    EXPECT_EQ(EmptyLineMarks(w, 3), kEmptyLine) << "a year no clock gives";
    EXPECT_EQ(EmptyLineMarks(w, 4), kEmptyLine) << "a month no clock gives";
    EXPECT_EQ(LineMarks(w, 5), kMarch5th2005At0907);
    EXPECT_EQ(LineMarks(w, 7), std::vector<int>({D(0), D(0), D(0), D(0), 12, D(0), D(0), 12, D(0), D(0), 12, D(0),
                                                  D(0), 13, D(0), D(0)}))
        << "a short file is a used slot; what it lacks reads zero";
    EXPECT_EQ(LineMarks(w, 8), kMarch5th2005At0907) << "a long file too";
    // The day's cell of the sheet, two columns of 27 days, in the first program only.
    const bool days = program == Program::First;
    auto dayAt = [&](int row) { return w.Pixel(397, 70 + 46 * row + 1); };
    EXPECT_EQ(dayAt(1), days ? DayColour(0) : PageColour(false, 0, false));
    EXPECT_EQ(dayAt(5), days ? DayColour(28) : PageColour(false, 0, false));
    EXPECT_EQ(dayAt(6), PageColour(false, 0, false)) << "the day before the story set one has no cell";
  }
}

// The 800 x 600 screenshot becomes 200 x 150. Each thumbnail pixel averages a block 4 pixels wide
// and 5 high, although blocks start only 4 rows apart, so neighbours share a row and the bottom
// block has to use row 599 twice.
TEST(SlotScreens, TheThumbnailIsTheSavedScreenMadeSmall) {
  // The saved screen's first block holds 0 to 19 in every byte, its last row 200; past
  // the screenshot the record holds other bytes, which the last block must not read.
  auto screenshot = [](SaveRecord& r) {
    Date(r, 2005, 3, 5, 9, 7);
    // The sum of 0 to 19 is 190, and 190 / 20 rounds down to 9. Averaging only four rows, 0 to 15,
    // would give 7 and fail the test.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 4; ++x) std::memset(r.Screenshot + y * 3200 + x * 4, x + 4 * y, 4);
    std::memset(r.Screenshot + 599 * 3200, 200, 3200);
    // If the last block read on into row 600, it would average 4 x 200 and 4 x 255 over 20 pixels,
    // giving 91 instead of 80.
    std::memset(r.Screenshot + kScreenshotBytes, 0xFF, 3200);
  };
  struct Case {
    Program program;
    uint8_t mode;
    // Whether the thumbnail goes away when the pointer leaves the rows. Of the cases here only the
    // first program's save screen clears it; the other two keep the last one showing.
    bool clearedOffRows;
  };
  for (const Case& c : {Case{Program::First, ModeLoad, false}, Case{Program::First, ModeSave, true},
                        Case{Program::Second, ModeSave, false}}) {
    SCOPED_TRACE(std::string(Name(c.program)) + (c.mode == ModeLoad ? " load" : " save"));
    WorldOptions o = Story(c.program);
    o.Files = [&](const fs::path& game) { WriteRecord(game, c.program, 0, screenshot); };
    SaveWorld w(o);
    if (c.mode == ModeLoad)
      ASSERT_TRUE(w.OpenLoadFromTitle());
    else
      ASSERT_TRUE(OpenSave(w));
    const uint32_t clean = PageColour(c.mode == ModeSave, 0, false);
    const Rect row = SlotRowRect(1);
    w.MoveMouse(row.left + 300, row.top + 20);
    w.Session().Tick(1);
    EXPECT_EQ(w.Pixel(kThumbX, kThumbY), 0x090909u) << "the mean of 0 to 19";
    EXPECT_EQ(w.Pixel(kThumbX, kThumbY + 149), 0x505050u) << "rows 596 to 599, the last twice: 8 x 200 / 20";
    EXPECT_EQ(w.Pixel(kThumbX + 199, kThumbY + 50), 0u);
    w.MoveMouse(560, 50);  // over no row
    w.Session().Tick(1);
    EXPECT_EQ(w.Pixel(kThumbX, kThumbY), c.clearedOffRows ? clean : 0x090909u);
    // Back onto the used row, so that a thumbnail is showing again before the pointer moves to the
    // empty one. Where leaving the rows had already cleared it, the next check would otherwise
    // prove nothing.
    w.MoveMouse(row.left + 300, row.top + 20);
    w.Session().Tick(1);
    const Rect empty = SlotRowRect(2);
    w.MoveMouse(empty.left + 300, empty.top + 20);
    w.Session().Tick(1);
    EXPECT_EQ(w.Pixel(kThumbX, kThumbY), clean) << "an empty row has no thumbnail";
    EXPECT_EQ(w.Pixel(empty.left + 1, empty.top + 1), PageColour(c.mode == ModeSave, 0, true)) << "its highlight";
    EXPECT_EQ(w.Pixel(row.left + 1, row.top + 1), clean) << "the row left is back to normal";
  }
}

TEST(SlotScreens, UpAndDownGoRoundTheRowsWithThePointer) {
  SaveWorld w(Story(Program::First));
  ASSERT_TRUE(w.OpenLoadFromTitle());
  w.MoveMouse(560, 50);  // over no row
  w.Session().Tick(1);
  // The highlight is read one pixel inside the row's top left corner, where the row shows the
  // page's hover picture when lit and the normal one when not.
  auto highlighted = [&](int r) { return w.Pixel(SlotRowRect(r).left + 1, SlotRowRect(r).top + 1) == PageColour(false, 0, true); };
  struct Step {
    uint32_t key;
    int row;
  };
  // With no row lit, Up goes to row 1. Up again wraps to 10, Down wraps back to 1 and a further
  // Down gives 2.
  for (const Step& step : {Step{platform::KeyUp, 1}, Step{platform::KeyUp, 10}, Step{platform::KeyDown, 1},
                           Step{platform::KeyDown, 2}}) {
    w.Key(step.key);
    // This frame sees the key let go; without it the second Up in a row would not count as a new
    // press.
    w.Session().Tick(1);
    EXPECT_TRUE(highlighted(step.row)) << step.row;
    EXPECT_EQ(w.Session().Backend().CursorX(), 69);
    // The pointer is moved into the lit row: y is 122 in row 1, 168 in row 2 and 536 in row 10.
    EXPECT_EQ(w.Session().Backend().CursorY(), 122 + 46 * (step.row - 1));
  }
  w.MoveMouse(560, 50);
  w.Session().Tick(1);
  w.Key(platform::KeyDown);
  w.Session().Tick(1);
  EXPECT_TRUE(highlighted(10)) << "Down with no row goes to the last";
}

WorldOptions WithSavedGame(Program program) {
  WorldOptions o = Story(program);
  // The first call for a program plays a session to make the file, so it is made here, before the
  // caller's world starts. The bytes are kept for the whole test run, which lets the lambda hold a
  // reference to them after this function returns.
  const std::vector<uint8_t>& saved = SavedGameFile(program);
  o.Files = [program, &saved](const fs::path& game) { testing_support::WriteFile(SlotFileIn(game, program, 0), saved); };
  return o;
}

TEST(SlotScreens, TheBoxAsksAndNoGoesBackToTheListAsItWas) {
  SaveWorld w(WithSavedGame(Program::First));
  ASSERT_TRUE(w.OpenLoadFromTitle());
  w.ClickRow(2);
  EXPECT_EQ(ScreenState(ModeLoad), SlotPageScreen::kInput) << "an empty slot cannot be chosen";
  w.ClickRow(1);
  // The load screen is in its box state as soon as the click's frame has run, whereas the save
  // screen needs one frame more.
  EXPECT_EQ(ScreenState(ModeLoad), LoadScreen::kConfirm);
  EXPECT_EQ(w.Pixel(kConfirmX + 5, kConfirmY + 5), kBoxColour);
  w.Session().Tick(1);
  w.Click(372, 270);  // between the two buttons
  w.Session().Tick(1);
  EXPECT_EQ(ScreenState(ModeLoad), LoadScreen::kConfirm);
  w.MoveMouse(kYesRect.left + 5, kYesRect.top + 5);
  w.Session().Tick(1);
  EXPECT_EQ(w.Pixel(kYesRect.left + 1, kYesRect.top + 1), BoxButtonColour(true, true));
  w.ClickNo();
  EXPECT_EQ(ScreenState(ModeLoad), SlotPageScreen::kInput);
  EXPECT_EQ(w.Pixel(kConfirmX + 5, kConfirmY + 5), PageColour(false, 0, false)) << "the box is gone";
  EXPECT_EQ(w.Pixel(SlotRowRect(1).left + 1, SlotRowRect(1).top + 1), PageColour(false, 0, true))
      << "the list as it was, the row still highlighted";
  EXPECT_EQ(TheApp->ScriptName[0], 0) << "nothing loaded";
  // Yes with Ctrl held skips both fades: the story's screen at once, the story going on.
  w.ClickRow(1);
  w.Session().Tick(1);
  w.MoveMouse(kYesRect.left + 5, kYesRect.top + 5);
  // Ctrl goes down before the click so that it is already held when the first fade begins.
  w.Session().PressKey(platform::KeyControl);
  w.Click(kYesRect.left + 5, kYesRect.top + 5);
  w.Session().Tick(3);  // each fade one frame, then the screen's last step
  EXPECT_EQ(TheApp->AppMode, ModeScript);
  EXPECT_EQ(TheFont->Size(), 24);
  w.Session().ReleaseKey(platform::KeyControl);
  // Five frames are enough because the saved game resumes at its message instead of playing the
  // story up to it.
  ASSERT_TRUE(w.UntilMessageWaits(5));
  EXPECT_EQ(w.Pixel(300, 500), testing_support::kWindowColour);
}

TEST(SlotScreens, TheSaveGoesToTheRowClickedAndNoWritesNothing) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(Name(program));
    SaveWorld w(Story(program));
    ASSERT_TRUE(OpenSave(w));
    w.ClickRow(5);
    w.Session().Tick(1);
    ASSERT_EQ(ScreenState(ModeSave), SaveScreen::kConfirmSave);
    w.ClickNo();
    EXPECT_FALSE(fs::exists(w.SlotFile(4)));
    // The pointer leaves every row between the click and the box, and between the box
    // and Yes: the row clicked is still the one saved into.
    w.ClickRow(4);
    w.MoveMouse(560, 50);
    w.Session().Tick(2);
    ASSERT_EQ(ScreenState(ModeSave), SaveScreen::kConfirmSave);
    w.ClickYes();
    w.Session().Tick(1);
    EXPECT_TRUE(fs::exists(w.SlotFile(3)));
    // The count also shows that the No given to row 5 left no file of any name.
    EXPECT_EQ(SaveFolder(w).size(), 2u) << "the configuration and slot 3 only";
  }
}

TEST(SlotScreens, ASaveThatFailsPartWayKeepsTheOldFileAndSaysSo) {
  SaveWorld w(Story(Program::First));
  w.Session().Backend().SetLocalTime({2005, 3, 5, 9, 7});
  ASSERT_TRUE(OpenSave(w));
  SaveInRow(w, 1);
  const std::vector<uint8_t> old = testing_support::ReadFile(w.SlotFile(0));
  ASSERT_EQ(old.size(), kSaveRecordSize);
  // The disk takes a megabyte and no more.
  w.Session().Backend().SetLocalTime({2006, 4, 6, 10, 8});
  struct sigaction ignore {}, before {};
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write returns an error that the save code can handle.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit limit{}, was{};
  getrlimit(RLIMIT_FSIZE, &was);
  limit = was;
  // The screenshot alone is 600 rows of 3200 bytes, 1,920,000, so the write starts and then fails
  // at 1,048,576. Only the soft limit is lowered; it can be raised again as long as the hard limit
  // stays.
  limit.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_FSIZE, &limit);
  SaveInRow(w, 1);
  // The limit holds for the whole process, so it is lifted before anything else is written. A
  // failed ASSERT inside SaveInRow does not skip this, since it returns only from the helper.
  setrlimit(RLIMIT_FSIZE, &was);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(w.BoxesSaying(kSaveFailedText), 1);
  EXPECT_TRUE(testing_support::ReadFile(w.SlotFile(0)) == old) << "the old save, byte for byte";
  EXPECT_EQ(SaveFolder(w), (std::vector<std::string>{"Config.dat", "savefile00.sav"})) << "nothing left of the write";
  EXPECT_EQ(LineMarks(w, 1), kMarch5th2005At0907) << "the line keeps the old save's date";
}

// Where each way out of either screen leads, by where it was opened from.
TEST(SlotScreens, EachWayOutGoesBackWhereTheScreenCameFrom) {
  enum From { kTitle, kMessage, kChoice, kMenuScript };
  enum Way { kBackButton, kRightButton, kTitleButton };
  struct Case {
    uint8_t mode;
    From from;
    Way way;
    uint8_t expected;
  };
  const Case cases[] = {
      {ModeLoad, kTitle, kBackButton, ModeTitle},       {ModeLoad, kTitle, kRightButton, ModeTitle},
      {ModeLoad, kTitle, kTitleButton, ModeTitle},      {ModeLoad, kMessage, kBackButton, ModeMessage},
      {ModeSave, kMessage, kRightButton, ModeMessage},  {ModeSave, kChoice, kBackButton, ModeChoice},
      {ModeLoad, kChoice, kRightButton, ModeChoice},    {ModeSave, kMessage, kTitleButton, ModeTitle},
      {ModeLoad, kMenuScript, kBackButton, ModeMenuDialog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " from " + std::to_string(c.from) + " by " + std::to_string(c.way));
    WorldOptions o = Story(Program::First);
    // A script with a single command, entering the load screen, so that the screen is reached from
    // a script and not from a button.
    ScriptWriter toLoad(Program::First);
    toLoad.SetMode(ModeLoad);
    o.Scripts.push_back({"toload.s", toLoad});
    SaveWorld w(o);
    uint32_t under = 0;
    if (c.from == kTitle) {
      ASSERT_TRUE(w.OpenLoadFromTitle());
    } else if (c.from == kMenuScript) {
      // A new game from the title marks the story as opened from there; its script
      // enters the screen.
      TheScenario->OpenedFrom = 1;
      w.StartStory("toload.s");
      w.Session().PressKey(platform::KeyControl);
      ASSERT_TRUE(w.UntilScreenState(ModeLoad, SlotPageScreen::kInput, 20));
      w.Session().ReleaseKey(platform::KeyControl);
      w.Session().Tick(1);
    } else {
      ASSERT_TRUE(c.from == kChoice ? w.PlayToChoice() : w.PlayToFirstMessage());
      // Taken before the slot screen covers the game, to be compared with the same pixel after
      // leaving.
      under = w.Pixel(300, 500);
      ASSERT_TRUE(w.OpenFromWindow(c.mode));
    }
    if (c.way == kRightButton)
      w.RightClick();
    else
      w.ClickSide(c.way == kBackButton ? SlotPageScreen::kBack : SlotPageScreen::kTitle);
    ASSERT_TRUE(w.Session().TickUntil([&] { return TheApp->AppMode != c.mode; }, 10));
    EXPECT_EQ(TheApp->AppMode, c.expected);
    EXPECT_EQ(TheScenario->OpenedFrom, 0);
    EXPECT_EQ(TheFont->Size(), 24);
    // A picture still held in one of these slots after leaving would mean the screen had not
    // released it.
    for (int slot : {10, 11, 12, 13, 14, 15, 16, 17, 20, 21}) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
    if (c.expected == ModeMessage || c.expected == ModeChoice) {
      EXPECT_EQ(w.Pixel(300, 500), under) << "the game's screen comes back";
    }
    if (c.from != kTitle && c.expected == ModeTitle) {
      EXPECT_FALSE(TheScenario->PlayingBgm) << "the game's music is the title's to decide about";
      EXPECT_EQ(TheApp->BgmName[0], 0);
    }
  }
}

TEST(SlotScreens, QuitAsksFirst) {
  SaveWorld w(Story(Program::Second));
  ASSERT_TRUE(w.OpenLoadFromTitle());
  // The answer is laid down before the click, so it is ready when the box asks. Cancel has to
  // leave the screen taking input, with exactly one box shown.
  w.Session().Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
  w.ClickSide(SlotPageScreen::kQuit);
  w.Session().Tick(2);
  EXPECT_EQ(TheApp->Modes.ScreenState(ModeLoad), SlotPageScreen::kInput);
  ASSERT_EQ(w.Session().Boxes().size(), 1u);
  EXPECT_EQ(w.Session().Boxes()[0].caption, "Orvandel");
  w.Session().Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
  w.ClickSide(SlotPageScreen::kQuit);
  EXPECT_TRUE(w.Session().TickUntil([&] { return !w.Session().Running(); }, 10));
}

}  // namespace
}  // namespace save_test
