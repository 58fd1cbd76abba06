// The first program's three staff rolls, entered by the story's set-mode command after
// its last line. Each row of the roll has a colour of its own, so one pixel of the column
// tells which row of the roll a screen row shows.
#include <gtest/gtest.h>

#include <string>

#include "screens/StaffRolls.h"
#include "tests/screens/RollRun.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

namespace {

using namespace roll_run;
using over_story::Shown;

constexpr uint32_t kBackground = 0x203040;
constexpr int kProbeX = StuffRoll::kColumnX + 4;

uint32_t RowColour(int row) { return 0x800000u | uint32_t(row); }
// The roll row shown at a screen row of the column, -1 for anything else.
int RowAt(int y, int x = kProbeX) {
  const uint32_t c = Shown(x, y);
  return (c & 0xFFE000u) == 0x800000u ? int(c & 0x1FFF) : -1;
}

void WriteRollPictures(const std::filesystem::path& folder) {
  static const std::vector<std::vector<uint8_t>> strips = [] {
    std::vector<std::vector<uint8_t>> s;
    for (int k = 0; k < 3; ++k) {
      Canvas c(StuffRoll::kRollWidth, StuffRoll::kStripRows);
      for (int r = 0; r < StuffRoll::kStripRows; ++r)
        c.FillRect(0, r, StuffRoll::kRollWidth, r + 1, RowColour(k * StuffRoll::kStripRows + r));
      s.push_back(EncodeBmp(c.Pixels(), 24));
    }
    return s;
  }();
  for (int k = 0; k < 3; ++k) testing_support::WriteFile(folder / "system" / StuffRoll::kStrips[k], strips[size_t(k)]);
  testing_support::WriteFile(folder / "system" / StuffRoll::kBackground, over_story::Solid(800, 600, kBackground));
}

struct Variant {
  const char* name;
  uint8_t mode;
  const StuffRollVariant& values;
};
const Variant kVariants[] = {{"roll 1", ModeCredits1, kStuffRoll1Values},
                             {"roll 2", ModeCredits2, kStuffRoll2Values},
                             {"roll 3", ModeCredits3, kStuffRoll3Values}};

RollGame Game(const Variant& v, ConfigFields config = {}, uint32_t frameCost = 0) {
  RollGame g;
  g.FrameCost = frameCost;
  g.Mode = v.mode;
  g.Config = std::move(config);
  g.Pictures = WriteRollPictures;
  g.Music = {v.values.Music};
  return g;
}

ConfigFields SkipFlag(uint8_t flag) { return {{kRouteFlagsAt + flag, 1}}; }

uint32_t RollStart(uint8_t mode) {
  switch (mode) {
    case ModeCredits1: return TheStuffRoll1->Start;
    case ModeCredits2: return TheStuffRoll2->Start;
    default: return TheStuffRoll3->Start;
  }
}

TEST(StaffRoll, EachRollFadesInHoldsScrollsForItsTimeToItsMusic) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    auto s = StartGame(Game(v, {}, 3));  // frames 4 ms apart at the least
    PlayUpToTheRoll(*s, v.mode);
    const uint32_t entered = s->Now();
    ASSERT_TRUE(RunToState(*s, v.mode, StuffRoll::kHold));
    // The fade-in took its time, then the background stands whole beside the column.
    EXPECT_GE(s->Now() - entered, v.values.FadeInMs);
    EXPECT_LE(s->Now() - entered, v.values.FadeInMs + 20);
    EXPECT_EQ(Shown(10, 10), kBackground);
    EXPECT_EQ(Shown(kProbeX, 300), kBackground);
    // The roll's music plays once, not looped, and is the story's music now.
    EXPECT_EQ(TheScenario->PlayingBgm, v.values.Music);
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
    EXPECT_EQ(CurrentBgm->Source()->GetLoopCount(), 0);
    const uint32_t held = s->Now();
    ASSERT_TRUE(RunToState(*s, v.mode, StuffRoll::kScroll));
    EXPECT_GE(s->Now() - held, v.values.HoldMs);
    EXPECT_LE(s->Now() - held, v.values.HoldMs + 20);
    // Later on (what it shows on the way is the next test's), up to its end.
    const uint32_t scrolled = RollStart(v.mode);
    s->SetTime(scrolled + v.values.ScrollMs - 100);
    ASSERT_TRUE(RunToState(*s, v.mode, StuffRoll::kWaitClick));
    EXPECT_GE(s->Now() - scrolled, v.values.ScrollMs);
    EXPECT_LE(s->Now() - scrolled, v.values.ScrollMs + 20);
    // It waits for the click however long it takes.
    s->AdvanceTime(600000);
    s->Tick(3);
    EXPECT_EQ(RollState(v.mode), StuffRoll::kWaitClick);
    Click(*s);
    EXPECT_EQ(RollState(v.mode), StuffRoll::kFadeOut);
  }
}

TEST(StaffRoll, TheRollStandsWhereItsTimeSays) {
  auto s = StartGame(Game(kVariants[0]));
  PlayUpToTheRoll(*s, ModeCredits1);
  ASSERT_TRUE(RunToState(*s, ModeCredits1, StuffRoll::kScroll));
  const uint32_t start = TheStuffRoll1->Start;
  s->Tick(1);
  EXPECT_EQ(RowAt(0), 0);
  EXPECT_EQ(RowAt(599), 599);
  // The column spans 480 pixels; the background stays on both sides.
  EXPECT_EQ(RowAt(300, StuffRoll::kColumnX + 479), 300);
  EXPECT_EQ(Shown(StuffRoll::kColumnX - 1, 300), kBackground);
  EXPECT_EQ(Shown(StuffRoll::kColumnX + 480, 300), kBackground);

  s->SetTime(start + 21927);
  s->Tick(1);
  EXPECT_EQ(RowAt(0), 600);
  EXPECT_EQ(RowAt(599), 1199);
  // From 6741 on the last 100 rows are no longer drawn: rows 6741 to 7000 at the top,
  // and below them what the frame before left.
  s->SetTime(start + 246345);
  s->Tick(1);
  EXPECT_EQ(RowAt(0), 6741);
  EXPECT_EQ(RowAt(259), 7000);
  EXPECT_EQ(RowAt(260), 860);
  // Once the roll's top row reaches its row 7001 nothing is drawn; at D the scroll ends.
  s->SetTime(start + 259499);
  s->Tick(1);
  EXPECT_EQ(RollState(ModeCredits1), StuffRoll::kScroll);
  EXPECT_EQ(RowAt(0), 6741);
  s->SetTime(start + 259500);
  s->Tick(1);
  EXPECT_EQ(RollState(ModeCredits1), StuffRoll::kWaitClick);
  EXPECT_EQ(RowAt(0), 6741);
}

TEST(StaffRoll, AfterALongPauseTheScrollIsAtItsEnd) {
  // Ten minutes and more between two frames (the machine asleep): the roll has run out,
  // it does not start over from a wrapped position.
  auto s = StartGame(Game(kVariants[0]));
  PlayUpToTheRoll(*s, ModeCredits1);
  ASSERT_TRUE(RunToState(*s, ModeCredits1, StuffRoll::kScroll));
  s->SetTime(TheStuffRoll1->Start + 700000);
  s->Tick(1);
  EXPECT_EQ(RollState(ModeCredits1), StuffRoll::kWaitClick);
}

TEST(StaffRoll, TheLastHundredRowsStandInRollsOneAndTwoAndScrollOffInThree) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    auto s = StartGame(Game(v, {}, 7));  // frames 8 ms apart, a row takes 19 ms or more
    PlayUpToTheRoll(*s, v.mode);
    ASSERT_TRUE(RunToState(*s, v.mode, StuffRoll::kScroll));
    // Shortly before the part of the roll on the screen gets shorter than the screen;
    // from there the frames step the roll by one row at most.
    const uint32_t start = RollStart(v.mode);
    s->SetTime(start + uint32_t(uint64_t(6400) * v.values.ScrollMs / StuffRoll::kRollRows));
    ASSERT_TRUE(RunToState(*s, v.mode, StuffRoll::kWaitClick));
    if (v.values.LastRowsStand) {
      // Where the frame with y 6740 drew them, while the rows above went on up.
      for (int row = 261; row <= 360; ++row) ASSERT_EQ(RowAt(row), 7001 + row - 261) << row;
      EXPECT_EQ(RowAt(0), 7000);
      EXPECT_EQ(RowAt(260), 7000);
    } else {
      // The end passed up through every row to the top.
      for (int row : {0, 1, 261, 360, 599}) EXPECT_EQ(RowAt(row), 7100) << row;
    }
  }
}

TEST(StaffRoll, WithTheRouteFlagARightClickOrCtrlInTheFirstFrameEndsItAtOnce) {
  enum Input { kCtrl, kRight };
  for (const Variant& v : kVariants) {
    for (Input input : {kCtrl, kRight}) {
      SCOPED_TRACE(std::string(v.name) + (input == kCtrl ? " Ctrl" : " right click"));
      auto s = StartGame(Game(v, SkipFlag(v.values.SkipFlag)));
      PlayUpToTheRoll(*s, v.mode);
      // The story's message window shows, and its wait left only part of the screen dirty.
      ASSERT_EQ(s->WindowPixel(kInTheWindowX, kInTheWindowY) & 0xFFFFFF, kWindowColour);
      ASSERT_FALSE(TheApp->DirtyRect.left == 0 && TheApp->DirtyRect.top == 0 && TheApp->DirtyRect.right == 800 &&
                   TheApp->DirtyRect.bottom == 600);
      ImageHandle* storyStage = FrameAt(0);
      ASSERT_NE(FrameAt(3), nullptr);
      input == kCtrl ? PressCtrl(*s) : RightDown(*s);
      s->Tick(1);
      EXPECT_EQ(TheApp->AppMode, ModeScript);
      EXPECT_EQ(TheMouse->Ctrl, 0);
      EXPECT_EQ(TheMouse->Right, 0);
      // The roll's pictures were never loaded, and the script's are gone.
      for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
      EXPECT_EQ(FrameAt(0), storyStage);
      // The whole window turned black, also where the message had been.
      for (auto [x, y] : {std::pair{10, 10}, {kInTheWindowX, kInTheWindowY}, {790, 590}}) {
        EXPECT_EQ(s->WindowPixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
        EXPECT_EQ(Shown(x, y), 0u);
      }
      // The music is the story's still.
      EXPECT_EQ(TheScenario->PlayingBgm, over_story::kMusic);
      input == kCtrl ? ReleaseCtrl(*s) : RightUp(*s);
      EXPECT_TRUE(BackInTheScript(*s));
    }
  }
}

TEST(StaffRoll, OnlyItsOwnRouteFlagLetsTheRightButtonAndCtrlSkipIt) {
  // Roll 1 with every route flag but its own: Ctrl and right clicks in each step do
  // nothing but shorten the fade-out.
  ConfigFields others;
  for (uint8_t f = 0; f < 8; ++f)
    if (f != kStuffRoll1Values.SkipFlag) others.push_back({kRouteFlagsAt + f, 1});
  auto s = StartGame(Game(kVariants[0], others));
  PlayUpToTheRoll(*s, ModeCredits1);
  for (int state : {StuffRoll::kFadeIn, StuffRoll::kHold, StuffRoll::kScroll, StuffRoll::kWaitClick}) {
    SCOPED_TRACE(state);
    ASSERT_TRUE(RunToState(*s, ModeCredits1, state, 200000));
    const uint32_t start = RollStart(ModeCredits1);
    PressCtrl(*s);
    RightDown(*s);
    s->Tick(1);
    RightUp(*s);
    s->Tick(1);
    ReleaseCtrl(*s);
    s->Tick(1);
    EXPECT_EQ(TheApp->AppMode, ModeCredits1);
    if (state != StuffRoll::kWaitClick) {
      EXPECT_EQ(RollStart(ModeCredits1), start) << "the step went on";
    }
    if (state == StuffRoll::kScroll) s->SetTime(start + kStuffRoll1Values.ScrollMs);
  }
  EXPECT_EQ(RollState(ModeCredits1), StuffRoll::kWaitClick);
}

TEST(StaffRoll, AButtonPressedDuringTheRollIsLeftForTheWaitAtItsEnd) {
  auto s = StartGame(Game(kVariants[2], {}, 7));
  PlayUpToTheRoll(*s, ModeCredits3);
  s->Tick(2);
  ASSERT_EQ(RollState(ModeCredits3), StuffRoll::kFadeIn);
  s->Backend().MouseDown(400, 300, platform::KeyLButton);
  ASSERT_TRUE(RunToState(*s, ModeCredits3, StuffRoll::kScroll));
  s->SetTime(RollStart(ModeCredits3) + kStuffRoll3Values.ScrollMs - 50);
  s->Tick(3);
  ASSERT_EQ(RollState(ModeCredits3), StuffRoll::kScroll);
  EXPECT_EQ(TheMouse->Left, 1);
  ASSERT_TRUE(RunToState(*s, ModeCredits3, StuffRoll::kWaitClick));
  s->Tick(1);
  EXPECT_EQ(RollState(ModeCredits3), StuffRoll::kFadeOut);
  EXPECT_EQ(TheMouse->Left, 0);
}

TEST(StaffRoll, TheFadeOutRunsItsThreeSecondsUnlessCtrlOrTheEffectSkipCutsIt) {
  enum Cut { kNone, kCtrlHeld, kEffectSkip };
  for (Cut cut : {kNone, kCtrlHeld, kEffectSkip}) {
    SCOPED_TRACE(int(cut));
    ConfigFields config;
    if (cut == kEffectSkip) config.push_back({over_story::kEffectSkipAt, 1});
    auto s = StartGame(Game(kVariants[1], config));
    PlayUpToTheRoll(*s, ModeCredits2);
    ASSERT_TRUE(RunToState(*s, ModeCredits2, StuffRoll::kScroll));
    s->SetTime(TheStuffRoll2->Start + kStuffRoll2Values.ScrollMs);
    ASSERT_TRUE(RunToState(*s, ModeCredits2, StuffRoll::kWaitClick));
    const uint32_t last = Shown(kProbeX, 300);
    ASSERT_NE(last, 0u);
    s->Backend().MouseDown(400, 300, platform::KeyLButton);
    s->Tick(1);
    ASSERT_EQ(RollState(ModeCredits2), StuffRoll::kFadeOut);
    const uint32_t start = TheStuffRoll2->Start;
    s->Backend().MouseUp(400, 300, platform::KeyLButton);
    if (cut == kCtrlHeld) PressCtrl(*s);
    s->Tick(1);
    if (cut != kNone) {
      // A cut to black in the first frame, and the script goes on.
      EXPECT_EQ(TheApp->AppMode, ModeScript);
      EXPECT_EQ(Shown(kProbeX, 300), 0u);
      EXPECT_EQ(TheMouse->Ctrl, 0);
      EXPECT_TRUE(BackInTheScript(*s));
      continue;
    }
    s->SetTime(start + 1500);
    s->Tick(1);
    const uint32_t midway = Shown(10, 10);
    EXPECT_NE(midway, kBackground);
    EXPECT_NE(midway, 0u);
    s->SetTime(start + 2999);
    s->Tick(1);
    EXPECT_EQ(TheApp->AppMode, ModeCredits2);
    s->SetTime(start + 3000);
    s->Tick(1);
    EXPECT_EQ(TheApp->AppMode, ModeScript);
    for (auto [x, y] : {std::pair{10, 10}, {kProbeX, 300}}) EXPECT_EQ(Shown(x, y), 0u);
    // The roll leaves black pictures in the story's first two frames and its background
    // in the third; the music plays on.
    ASSERT_NE(FrameAt(0), nullptr);
    ASSERT_NE(FrameAt(1), nullptr);
    EXPECT_EQ(*FrameAt(0)->GetSurface()->PixelAt(400, 300) & 0xFFFFFF, 0u);
    EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(400, 300) & 0xFFFFFF, 0u);
    EXPECT_EQ(*FrameAt(2)->GetSurface()->PixelAt(400, 300) & 0xFFFFFF, kBackground);
    EXPECT_TRUE(BackInTheScript(*s));
    EXPECT_TRUE(CurrentBgm && CurrentBgm->Buffer()->IsPlaying());
  }
}

TEST(StaffRoll, WithMusicOffNothingPlaysButTheStoryNamesTheRollsMusic) {
  auto s = StartGame(Game(kVariants[0], {{kBgmOffAt, 1}}));
  PlayUpToTheRoll(*s, ModeCredits1);
  ASSERT_TRUE(RunToState(*s, ModeCredits1, StuffRoll::kHold));
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(TheScenario->PlayingBgm, kStuffRoll1Values.Music);
}

}  // namespace
