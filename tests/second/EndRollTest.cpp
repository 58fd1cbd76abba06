// The second program's end roll, entered by the story's set-mode command after its last
// line. Each row of the credit strip has a colour of its own and each cell of the picture
// sheet is one colour, so one pixel tells what a place on the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "second/CreditStrip.h"
#include "second/EndRollScreen.h"
#include "second/RollCell.h"
#include "tests/screens/RollRun.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

namespace {

using namespace roll_run;
using over_story::Shown;
using E = EndRollScreen;

constexpr int kProbeX = kCreditStripX + 4;
uint32_t RowColour(int row) { return 0x800000u | uint32_t(row); }
// The strip row shown at a screen row of the column; -2 for black, -1 for anything else.
int RowAt(int y) {
  const uint32_t c = Shown(kProbeX, y);
  if (c == 0) return -2;
  return (c & 0xFFF000u) == 0x800000u ? int(c & 0xFFF) : -1;
}
uint32_t CellColour(int i) { return 0x204000u + 0x0C0000u * uint32_t(i) + 0x11u; }
// Where the pictures lie on the screen: the middle of a cell placed at (32, 180).
constexpr int kCellX = E::kPictureX + kRollCellWidth / 2, kCellY = E::kPictureY + kRollCellHeight / 2;

void WritePictures(const std::filesystem::path& folder) {
  static const std::vector<uint8_t> strip = [] {
    Canvas c(kCreditStripWidth, kCreditStripRows);
    for (int r = 0; r < kCreditStripRows; ++r) c.FillRect(0, r, kCreditStripWidth, r + 1, RowColour(r), 0xFF);
    return EncodeBmp(c.Pixels(), 32);
  }();
  static const std::vector<uint8_t> sheet = [] {
    bmp::BmpImage image;
    image.width = 2 * kRollCellWidth;
    image.height = 8 * kRollCellHeight;
    image.bits = 8;
    for (int i = 0; i < kRollCellCount; ++i) image.palette.push_back(CellColour(i));
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = uint32_t((y / kRollCellHeight) * 2 + x / kRollCellWidth);
    return bmp::EncodeBmp(image);
  }();
  testing_support::WriteFile(folder / "system2" / kCreditStripPicture, strip);
  testing_support::WriteFile(folder / "system2" / kRollSheetPicture, sheet);
}

RollGame Game(ConfigFields config = {}, uint32_t frameCost = 0) {
  RollGame g;
  g.Game = Program::Second;
  g.Mode = ModeCredits2;
  g.Config = std::move(config);
  g.Pictures = WritePictures;
  g.Music = {E::kMusic};
  g.FrameCost = frameCost;
  return g;
}

int State() { return RollState(ModeCredits2); }

// The first time at which the strip stands at position p.
uint32_t TimeOf(int p) { return uint32_t((uint64_t(p) * E::kScrollMs + kCreditStripSteps - 1) / kCreditStripSteps); }

// Into the scroll: the fade to black passed by time.
void ToTheScroll(Session& s) {
  PlayUpToTheRoll(s, ModeCredits2);
  ASSERT_TRUE(s.TickUntil([] { return State() == E::kScroll; }, 1000));
}

TEST(EndRoll, TheStripEntersFillsTheColumnAndItsEndRises) {
  auto s = StartGame(Game());
  ToTheScroll(*s);
  const uint32_t start = TheEndRollScreen->Start;
  struct Case {
    int p;
    std::vector<std::pair<int, int>> rows;  // screen row, strip row (-2 black)
  };
  const Case cases[] = {
      {599, {{0, -2}, {1, 0}, {599, 598}}},
      {600, {{0, 0}, {599, 599}}},
      {2480, {{0, 1880}, {599, 2479}}},
      {2759, {{0, 2159}, {320, 2479}, {321, -2}, {599, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    s->SetTime(start + TimeOf(c.p));
    s->Tick(1);
    for (auto [y, row] : c.rows) EXPECT_EQ(RowAt(y), row) << y;
  }
  // From 2760 on the last 80 rows stand where the frame with 2759 drew them, while the
  // rows above them are cleared and drawn higher each frame until they are gone at 3000.
  ASSERT_TRUE(s->TickUntil([&] { return s->Now() - start >= TimeOf(3000); }, 10000));
  for (int y = 241; y <= 320; ++y) ASSERT_EQ(RowAt(y), 2400 + y - 241) << y;
  EXPECT_EQ(RowAt(321), -2);
  EXPECT_EQ(State(), E::kScroll);
  // Then nothing in the column changes up to the end of the scroll.
  std::vector<uint32_t> column;
  for (int y = 0; y < 600; ++y) column.push_back(Shown(kProbeX, y));
  s->SetTime(start + TimeOf(3079));
  s->Tick(1);
  EXPECT_EQ(State(), E::kScroll);
  for (int y = 0; y < 600; ++y) ASSERT_EQ(Shown(kProbeX, y), column[size_t(y)]) << y;
  s->SetTime(start + TimeOf(3080));
  s->Tick(1);
  EXPECT_EQ(State(), E::kWait);
}

TEST(EndRoll, AfterALongPauseTheStripHasRunOut) {
  // Over 23 minutes between two frames (the machine asleep): the strip has run out, it
  // does not start over from a wrapped position.
  auto s = StartGame(Game());
  ToTheScroll(*s);
  s->SetTime(TheEndRollScreen->Start + 1500000);
  s->Tick(1);
  EXPECT_EQ(State(), E::kWait);
}

TEST(EndRoll, SixteenPicturesCrossFadeOneEvery6750Ms) {
  auto s = StartGame(Game({}, 40));  // frames 48 ms apart
  ToTheScroll(*s);
  // The first comes in from black.
  EXPECT_EQ(Shown(kCellX, kCellY), 0u);
  std::vector<uint32_t> whole;  // the cell that stood whole when the next began
  int index = 0;
  ASSERT_TRUE(s->TickUntil(
      [&] {
        if (State() != E::kScroll) return true;
        if (TheEndRollScreen->PictureIndex() != index) {
          index = TheEndRollScreen->PictureIndex();
          whole.push_back(Shown(kCellX, kCellY));
          // The left part of the screen is the old picture now, black around the cell.
          EXPECT_EQ(Shown(10, 10), 0u);
          EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(kCellX, kCellY) & 0xFFFFFF, Shown(kCellX, kCellY));
        }
        return false;
      },
      5000));
  EXPECT_EQ(State(), E::kWait);
  EXPECT_EQ(TheEndRollScreen->PictureIndex(), 15);
  ASSERT_EQ(whole.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(whole[size_t(i)], CellColour(i)) << i;
}

TEST(EndRoll, CtrlCutsTheFadeToBlackShortAndStartsTheMusic) {
  auto s = StartGame(Game());
  PlayUpToTheRoll(*s, ModeCredits2);
  s->Tick(2);
  ASSERT_EQ(State(), E::kStart);
  EXPECT_EQ(TheScenario->PlayingBgm, over_story::kMusic);
  PressCtrl(*s);
  s->Tick(1);
  EXPECT_EQ(State(), E::kScroll);
  EXPECT_EQ(TheMouse->Ctrl, 0);
  EXPECT_EQ(Shown(600, 300), 0u);
  EXPECT_EQ(TheScenario->PlayingBgm, E::kMusic);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  EXPECT_EQ(CurrentBgm->Source()->GetLoopCount(), 0);
  // Held on through the scroll, it does nothing else.
  s->Backend().SetKeyRepeat(true);
  const uint32_t start = TheEndRollScreen->Start;
  s->Tick(20);
  EXPECT_EQ(State(), E::kScroll);
  EXPECT_EQ(TheEndRollScreen->Start, start);
  ReleaseCtrl(*s);
}

TEST(EndRoll, TheWaitEndsByItselfAfter8000MsOrOnAClickAndTheFadeOutRunsItsTime) {
  for (bool click : {false, true}) {
    SCOPED_TRACE(click ? "a click" : "no click");
    auto s = StartGame(Game());
    ToTheScroll(*s);
    s->SetTime(TheEndRollScreen->Start + E::kScrollMs);
    s->Tick(1);
    ASSERT_EQ(State(), E::kWait);
    const uint32_t waiting = TheEndRollScreen->Start;
    if (click) {
      s->SetTime(waiting + 1000);
      Click(*s);
      EXPECT_EQ(State(), E::kFadeOut);
    } else {
      s->SetTime(waiting + 8000);
      s->Tick(1);
      EXPECT_EQ(State(), E::kWait);
      s->SetTime(waiting + 8001);
      s->Tick(1);
      EXPECT_EQ(State(), E::kFadeOut);
    }
    // Ctrl does not shorten the fade-out, nor does it skip without a route flag.
    const uint32_t fading = TheEndRollScreen->Start;
    s->Backend().SetKeyRepeat(true);
    PressCtrl(*s);
    s->SetTime(fading + 2999);
    s->Tick(1);
    EXPECT_EQ(State(), E::kFadeOut);
    s->SetTime(fading + 3000);
    s->Tick(1);
    EXPECT_EQ(State(), E::kFinish);
    ReleaseCtrl(*s);
    s->Tick(1);
    EXPECT_EQ(TheApp->AppMode, ModeScript);
    EXPECT_EQ(Shown(600, 300), 0u);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
    EXPECT_TRUE(BackInTheScript(*s));
    EXPECT_EQ(TheScenario->PlayingBgm, E::kMusic);
  }
}

TEST(EndRoll, AnyOfItsFourRouteFlagsLetsCtrlSkipIt) {
  for (uint8_t flag = 0; flag < 8; ++flag) {
    SCOPED_TRACE(int(flag));
    const bool skips = flag == 0 || flag == 1 || flag == 3 || flag == 5;
    auto s = StartGame(Game({{kRouteFlagsAt + flag, 1}}));
    ToTheScroll(*s);
    s->Tick(5);
    PressCtrl(*s);
    s->Tick(1);
    ReleaseCtrl(*s);
    EXPECT_EQ(TheApp->AppMode, skips ? ModeScript : ModeCredits2);
    if (skips) {
      EXPECT_TRUE(BackInTheScript(*s));
    }
  }
}

}  // namespace
