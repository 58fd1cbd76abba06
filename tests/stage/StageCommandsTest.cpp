// The stage picture commands run from scripts in a headless program: backgrounds and their
// clean copy, the CG-seen flags, characters placed by their centre with their faces, fills,
// tints, the gradient, keyed copies, blank frames, and numbers outside the slots.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "scenario/content/FaceRectTable.h"
#include "scenario/stage/CgSeen.h"
#include "tests/stage/StageRun.h"

namespace {

using namespace stage_test;

// The two backgrounds differ in every channel, so one pixel tells which of them a frame holds.
constexpr uint32_t kSky = 0x00336699;
constexpr uint32_t kSea = 0x00204080;
constexpr uint32_t kBody = 0xFFC08040;  // opaque: the alpha blit copies it as it is

// Drops the fourth byte, which is no part of the colour, before a pixel is compared.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Both pictures fill the whole 800 x 600 stage, so any pixel can be sampled.
Files Backgrounds() {
  return {{"bmp/sky.bmp", SolidBmp(800, 600, kSky)}, {"bmp/sea.bmp", SolidBmp(800, 600, kSea)}};
}

TEST(StagePictures, ABackgroundInFrameOneIsBackedUpElsewhereNotAndBothClearThePlacements) {
  struct Case {
    int8_t frame;
    bool backedUp;
  };
  // The same script runs twice; only the frame of the second background changes. Loading it clears
  // placements and tint in both cases, but only frame 1 renews BackUp.
  for (const Case c : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(int(c.frame));
    Options o;
    o.Data = Backgrounds();
    o.Data.push_back({"chara/girl.bmp", SolidBmp(100, 200, kBody, 32)});
    ScriptWriter s;
    s.LoadImage(1, "sky.bmp");
    s.LoadCharImage(2, "girl.bmp");
    // Face 3 and centre 400 are not zero, so the clearing shows. The character covers columns 350
    // to 449 and rows 0 to 199, and the BackUp pixel read at (400, 100) lies inside it: it would
    // show the body colour if characters were drawn into BackUp.
    s.PlaceChar(2, 3, 400, 0);
    s.Tint(128, 255, 0, 0);
    s.LoadImage(c.frame, "SUB\\sea.bmp");
    s.WaitClick();
    // Still in time after the script is written, because StageRun writes the files when it is
    // constructed. The backslash in the script's name leads to this subfolder.
    o.Data.push_back({"bmp/SUB/sea.bmp", SolidBmp(800, 600, kSea)});
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    const App& app = run.Application();
    EXPECT_EQ(app.CharShown[2], 0);
    EXPECT_EQ(app.CharX[2], 0);
    EXPECT_EQ(app.CharFace[2], 0);
    EXPECT_STREQ(app.FrameNames[c.frame], "sea.bmp") << "the file part of the name";
    EXPECT_EQ(run.Story().StageTint, 0u);
    EXPECT_EQ(Rgb(StageRun::FramePixel(c.frame, 10, 10)), kSea);
    // BackUp holds the clean background of frame 1 as it was loaded last.
    EXPECT_EQ(Rgb(StageRun::BackUpPixel(400, 100)), c.backedUp ? kSea : kSky);
  }
}

TEST(StagePictures, CharactersAreDrawnByTheirCentreAndTakenOffAgain) {
  Options o;
  o.Data = Backgrounds();
  o.Data.push_back({"chara/wide.bmp", SolidBmp(300, 200, kBody, 32)});
  ScriptWriter s;
  s.LoadImage(1, "sky.bmp");
  s.LoadCharImage(4, "wide.bmp");
  s.PlaceChar(4, 2, 400, 50);
  s.WaitClick();
  s.ClearChars();
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  // A reference to the running program's state, so the checks after Resume see the new values.
  const App& app = run.Application();
  EXPECT_EQ(app.CharX[4], 400);
  EXPECT_EQ(app.CharShown[4], 1);
  EXPECT_EQ(app.CharFace[4], 2);
  EXPECT_STREQ(app.FrameNames[4], "wide.bmp");
  // 300 wide at centre 400: columns 250 to 549, rows from its top edge 50.
  EXPECT_EQ(StageRun::FramePixel(1, 250, 50), kBody & 0xFFFFFF);
  // Compared without Rgb: the opaque body pixel must arrive with its fourth byte zero.
  EXPECT_EQ(StageRun::FramePixel(1, 549, 249), kBody & 0xFFFFFF);
  // The four sky checks lie one pixel outside the left, right, top and bottom edges, so a picture
  // shifted or stretched by a single pixel fails.
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 249, 100)), kSky);
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 550, 100)), kSky);
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 400, 49)), kSky);
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 400, 250)), kSky);

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 400, 100)), kSky) << "frame 1 back from BackUp";
  EXPECT_EQ(app.CharShown[4], 0);
  EXPECT_STREQ(app.FrameNames[4], "wide.bmp") << "names stay";
}

TEST(StagePictures, PlacingAnEmptyFrameShowsTheBoxAndDrawsNothing) {
  Options o;
  o.Data = Backgrounds();
  ScriptWriter s;
  s.LoadImage(1, "sky.bmp");
  // Frame 5 is a valid slot with nothing loaded. This shows a box, unlike a number outside the
  // slots, which is passed over silently. The script still goes on to its click wait.
  s.PlaceChar(5, 0, 400, 0);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  ASSERT_EQ(run.Session().Boxes().size(), 1u);
  EXPECT_EQ(run.Session().Boxes()[0].text, "Not Frame");
  EXPECT_EQ(run.Session().Boxes()[0].caption, "Error:SetScrCharSet");
  EXPECT_EQ(run.Application().CharShown[5], 0);
}

// Face sheet cells: face f of a row-0 sheet (131 x 110 cells) is a cell of its own colour.
uint32_t FaceColour(int f) { return 0xFF000010u + uint32_t(f) * 0x00101000u; }

TEST(StagePictures, ACharacterWithAFaceSheetShowsTheFaceAskedFor) {
  // Gives the size of a face cell and the place of the face on the character's picture; the sheet
  // below is built from the same entry the program uses.
  const FaceRect& r = FaceRectTable[0];
  bmp::BmpImage sheet;
  sheet.width = r.w * 5;
  sheet.height = r.h * 2;
  sheet.bits = 32;
  // Cells are numbered along the rows, five to a row, so the cell in column 2 of row 1 has the
  // number 1 x 5 + 2 = 7.
  for (int32_t y = 0; y < sheet.height; ++y)
    for (int32_t x = 0; x < sheet.width; ++x) sheet.pixels.push_back(FaceColour((y / r.h) * 5 + x / r.w));

  Options o;
  o.Data = Backgrounds();
  o.Data.push_back({"chara/girl.bmp", SolidBmp(400, 600, kBody, 32)});
  o.Data.push_back({"chara/girl_f.bmp", bmp::EncodeBmp(sheet)});
  // Ties the picture to its face sheet and to entry 0 of FaceRectTable. The capitals show that the
  // picture's name is matched whatever its case.
  o.Content = "[faces]\nGIRL.BMP girl_f.bmp 0\n";
  ScriptWriter s;
  s.LoadImage(1, "sky.bmp");
  s.LoadCharImage(2, "girl.bmp");
  s.PlaceChar(2, 7, 300, 0);  // column 2, row 1 of the sheet
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  ASSERT_NE(FaceFrame[2], nullptr);
  EXPECT_EQ(run.Story().FaceKind[2], 0);
  // The picture is 400 wide and stands with its centre at 300, so its left edge is at column 100
  // and the face begins r.x further on.
  const int32_t left = 300 - 200;
  EXPECT_EQ(StageRun::FramePixel(1, left + r.x, r.y), FaceColour(7) & 0xFFFFFF);
  // The opposite corner of the cell. Together with the next two checks, just left of the face and
  // just below it, it fixes the cell's size and place.
  EXPECT_EQ(StageRun::FramePixel(1, left + r.x + r.w - 1, r.y + r.h - 1), FaceColour(7) & 0xFFFFFF);
  EXPECT_EQ(StageRun::FramePixel(1, left + r.x - 1, r.y), kBody & 0xFFFFFF);
  EXPECT_EQ(StageRun::FramePixel(1, left + r.x, r.y + r.h), kBody & 0xFFFFFF);
  EXPECT_TRUE(run.Session().Boxes().empty());
}

TEST(StagePictures, TintBlendsItsColourByItsLevel) {
  constexpr uint32_t kOld = 0x00C06020;
  struct Case {
    uint8_t a;
    uint32_t tint;
  };
  for (const Case c : {Case{0, 0x00000000u}, Case{128, 0x80FF4010u}, Case{255, 0xFF10FF80u}}) {
    SCOPED_TRACE(int(c.a));
    Options o;
    ScriptWriter s;
    s.Fill(1, kOld);
    // Run first so that the tint has a gradient record to clear; the pixels sampled below lie in
    // rows the gradient does not touch.
    s.Gradient();  // rows 510 on are left as they are
    const uint32_t r = (c.tint >> 16) & 0xFF, g = (c.tint >> 8) & 0xFF, b = c.tint & 0xFF;
    s.Tint(c.a, uint8_t(r), uint8_t(g), uint8_t(b));
    s.WaitClick();
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    EXPECT_EQ(run.Story().StageTint, uint32_t(c.a) << 24 | r << 16 | g << 8 | b);
    EXPECT_EQ(run.Story().StageGradient, 0u);
    // Both products are cut down separately before they are added. At level 128 over C06020, red
    // FF gives (255 x 128) >> 8 = 127 plus (192 x 127) >> 8 = 95, so 222. At level 255 red 10
    // gives (16 x 255) >> 8 = 15, so even the full level falls just short of the colour.
    auto channel = [&](uint32_t colour, uint32_t old) {
      return std::min<uint32_t>(255, ((colour * c.a) >> 8) + ((old * (255u - c.a)) >> 8));
    };
    // Level 0 needs its own case: the formula would turn the old red 192 into (192 x 255) >> 8 =
    // 191, whereas the stage must stay exactly as it was.
    const uint32_t want = c.a == 0 ? kOld
                                   : channel(r, (kOld >> 16) & 0xFF) << 16 | channel(g, (kOld >> 8) & 0xFF) << 8 |
                                         channel(b, kOld & 0xFF);
    for (auto [x, y] : {std::pair{0, 510}, {799, 599}, {400, 555}}) EXPECT_EQ(Rgb(StageRun::FramePixel(1, x, y)), want);
  }
}

TEST(StagePictures, GradientDarkensRowPairsFromTheTop) {
  constexpr uint32_t kOld = 0x00FFFFFF;
  Options o;
  ScriptWriter s;
  s.Fill(1, kOld);
  s.Tint(0, 1, 2, 3);  // recorded, the stage left as it is
  s.Gradient();
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(run.Story().StageGradient, 1u);
  // The tint had been recorded as 0x00010203, so the zero shows that the gradient clears the
  // tint's record, just as a tint clears the gradient's.
  EXPECT_EQ(run.Story().StageTint, 0u);
  // Row pair i keeps (255 x i) >> 8 of each channel; from row 510 on nothing changes.
  for (auto [row, level] : {std::pair{0, 0u}, {1, 0u}, {2, 0u}, {3, 0u}, {4, 1u}, {508, 253u}, {509, 253u},
                            {510, 255u}, {511, 255u}, {599, 255u}}) {
    // The stage was white, so each channel equals the level. Row 4 is in pair 2: (255 x 2) >> 8 =
    // 1. Row 508 is in pair 254: (255 x 254) >> 8 = 253. Row 510 would get 254 by the same rule,
    // so its 255 shows that the darkening has ended.
    const uint32_t want = level * 0x010101u;
    EXPECT_EQ(Rgb(StageRun::FramePixel(1, 123, row)), want) << row;
  }
}

TEST(StagePictures, TintAndGradientWithoutAStageChangeNothing) {
  Options o;
  ScriptWriter s;
  // Nothing has filled frame 1, so neither command has a stage to draw on. They must not record
  // themselves either, or the story would hold an effect that was never drawn.
  s.Tint(200, 1, 2, 3);
  s.Gradient();
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(FrameAt(1), nullptr);
  EXPECT_EQ(run.Story().StageTint, 0u);
  EXPECT_EQ(run.Story().StageGradient, 0u);
}

TEST(StagePictures, AFillIsAPictureOfItsColourAndOnlyFrameOnesColourIsKept) {
  Options o;
  ScriptWriter s;
  s.Fill(1, 0x00112233);
  s.Fill(3, 0x00445566);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  // Frame 3 was filled later, so its colour would stand here if fills of other frames were
  // recorded.
  EXPECT_EQ(run.Story().StageFill, 0x00112233u);
  EXPECT_EQ(StageRun::FramePixel(3, 799, 599), 0x00445566u);
  // A fill of frame 1 renews BackUp as a loaded background does, so it is the picture that
  // characters are taken off to.
  EXPECT_EQ(StageRun::BackUpPixel(0, 0), 0x00112233u);
  // The single byte 1 takes the place of a file name and marks the frame as filled.
  EXPECT_STREQ(run.Application().FrameNames[1], "\x01");
  EXPECT_STREQ(run.Application().FrameNames[3], "\x01");
}

TEST(StagePictures, KeyedCopiesBetweenFramesAndNewBlankFrames) {
  bmp::BmpImage parts;
  parts.width = 4;
  parts.height = 1;
  // Red, green, blue and white. Green is the key colour, which the copies leave out.
  parts.pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  Options o;
  o.Data = {{"chara/parts.bmp", bmp::EncodeBmp(parts)}};
  ScriptWriter s;
  s.CreateFrame(20, 30, 10);
  s.Fill(1, 0x00808080);
  s.LoadCharImage(5, "parts.bmp");
  s.CopyRect(1, 100, 200, 5, 0, 0, 3, 1);
  // Column 0 of the parts falls at -1 and is cut off, green falls at 0 and is skipped as the key,
  // blue lands at 1 and white at 2. Pixel 0 therefore keeps the black of the new frame.
  s.CopyRect(20, -1, 0, 5, 0, 0, 4, 1);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(StageRun::FramePixel(1, 100, 200), 0x00FF0000u);
  EXPECT_EQ(StageRun::FramePixel(1, 101, 200), 0x00808080u) << "the key colour is skipped";
  EXPECT_EQ(StageRun::FramePixel(1, 102, 200), 0x000000FFu);
  EXPECT_EQ(StageRun::FramePixel(1, 103, 200), 0x00808080u) << "only the rectangle";
  ASSERT_NE(FrameAt(20), nullptr);
  EXPECT_EQ(FrameAt(20)->GetWidth(), 30);
  EXPECT_EQ(FrameAt(20)->GetHeight(), 10);
  EXPECT_EQ(StageRun::FramePixel(20, 0, 0), 0u) << "clipped on the left";
  EXPECT_EQ(StageRun::FramePixel(20, 2, 0), 0x00FFFFFFu);
  EXPECT_EQ(StageRun::FramePixel(20, 29, 9), 0u) << "a new frame is black";
}

TEST(StagePictures, NumbersOutsideTheSlotsLeaveEverythingAsItWas) {
  Options o;
  o.Data = Backgrounds();
  o.Data.push_back({"chara/girl.bmp", SolidBmp(100, 100, kBody, 32)});
  ScriptWriter s;
  s.LoadImage(1, "sky.bmp");
  s.LoadCharImage(2, "girl.bmp");
  s.PlaceChar(2, 1, 300, 0);
  // The nearest numbers outside the slots and the two ends of int8_t. The pictures named here
  // exist, so a refusal can only be due to the number.
  for (int8_t k : {int8_t(-1), int8_t(10), int8_t(-128), int8_t(127)}) {
    s.LoadImage(k, "sea.bmp");
    s.LoadCharImage(k, "girl.bmp");
    s.PlaceChar(k, 0, 100, 0);
  }
  // 10 is already outside for fills, as it is for loads and placements, while blank frames may use
  // slot 20, as the test above does, and are refused from 32.
  for (uint8_t k : {uint8_t(10), uint8_t(32), uint8_t(255)}) s.Fill(k, 0x00FF00FF);
  for (uint8_t k : {uint8_t(32), uint8_t(200)}) s.CreateFrame(k, 10, 10);
  // The slot is valid here but the size is refused: 65535 x 65535 is 4294836225 pixels, more than
  // a signed 32-bit number holds. Frame 1 must keep its old picture, which its width of 800
  // confirms.
  s.CreateFrame(1, 65535, 65535);
  s.CreateFrame(1, 16385, 1);
  s.CopyRect(32, 0, 0, 1, 0, 0, 10, 10);
  s.CopyRect(1, 0, 0, 40, 0, 0, 10, 10);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_TRUE(run.Session().Boxes().empty());
  const App& app = run.Application();
  EXPECT_STREQ(app.FrameNames[1], "sky.bmp");
  EXPECT_EQ(app.CharShown[2], 1) << "no clearing from a refused load";
  EXPECT_EQ(app.CharX[2], 300);
  EXPECT_EQ(app.BgmName[0], 0) << "the names after FrameNames untouched";
  EXPECT_EQ(app.ScriptName[0], 's');
  EXPECT_EQ(run.Story().StageFill, 0u);
  EXPECT_EQ(FrameAt(1)->GetWidth(), 800);
  EXPECT_EQ(Rgb(StageRun::FramePixel(1, 10, 10)), kSky);
}

TEST(StagePictures, NamesAreCutAtTheirField) {
  const std::string longName = std::string(140, 'a') + ".bmp";
  // A double-byte character across the 127th byte is left out whole.
  const std::string sjisName = std::string(126, 'b') + platform::Utf8ToSjis("絵") + ".bmp";
  // No files are supplied, so the names are stored even when nothing can be loaded.
  Options o;
  ScriptWriter s;
  s.LoadImage(1, longName);
  s.LoadCharImage(2, sjisName);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  const App& app = run.Application();
  EXPECT_EQ(std::string(app.FrameNames[1]), longName.substr(0, 127));
  // Only 127 bytes fit, and the two-byte character would take bytes 127 and 128. Keeping its first
  // half would leave a broken character, so the name ends after the 126 letters.
  EXPECT_EQ(std::string(app.FrameNames[2]), std::string(126, 'b'));
  EXPECT_EQ(app.BgmName[0], 0);
}

// The CG table: a name listed in two rows marks only the first; case does not matter.
TEST(CgSeenFlags, TheFirstMatchingEntryOfEachProgramsTableIsMarked) {
  struct Case {
    Program game;
    const char* content;
    int flag;
  };
  // The first numbers of a row say where its names start, and a name's position in the row is
  // added. In the first program ev02.bmp is at position 1 of row 1 3: 125 + 15 + 1 = 141. In the
  // second it is at position 2 of row 0 4: 32 + 2 = 34.
  const Case cases[] = {
      {Program::First, "[cg]\n1 3 x.bmp ev02.bmp\n2 0 ev02.bmp\n", 125 * 1 + 5 * 3 + 1},
      {Program::Second, "[cg]\n0 4 x.bmp y.bmp ev02.bmp\n0 6 ev02.bmp\n", 8 * 4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.game));
    Options o;
    o.Game = c.game;
    o.Content = c.content;
    o.Data = {{"bmp/ev02.bmp", SolidBmp(8, 8, kSea)}, {"bmp/none.bmp", SolidBmp(8, 8, kSea)}};
    ScriptWriter s = WriterFor(c.game);
    // Not in the table, so loading it must mark nothing.
    s.LoadImage(2, "none.bmp");
    s.LoadImage(2, "EV02.BMP");
    s.WaitClick();
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    const auto flags = ConfigData->CgSeenFlags();
    // Walks through all flags, not just the expected one, so a mark for the second row that lists
    // the name, or for the unlisted picture, fails too.
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i == size_t(c.flag) ? 1 : 0) << i;
  }
}

}  // namespace
