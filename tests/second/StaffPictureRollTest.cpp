// The second program's staff picture roll, entered by the story's set-mode command after
// its last line. Each of the 29 pictures is one colour of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "second/StaffPictureRoll.h"
#include "tests/screens/RollRun.h"
#include "tools/bmp/BmpWriter.h"

namespace {

using namespace roll_run;
using over_story::Shown;
using P = StaffPictureRoll;

uint32_t PictureColour(int n) { return 0x300000u + 0x000601u * uint32_t(n) + 0x000040u; }

// One colour all over, in the smallest file that holds it.
std::vector<uint8_t> OneColour(uint32_t rgb) {
  bmp::BmpImage image;
  image.width = 800;
  image.height = 600;
  image.bits = 1;
  image.pixels.assign(800 * 600, 0);
  image.palette = {rgb, 0};
  return bmp::EncodeBmp(image);
}

void WritePictures(const std::filesystem::path& folder) {
  for (int n = 0; n < P::kPictureCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, P::kPictureFormat, n);
    testing_support::WriteFile(folder / "system2" / name, OneColour(PictureColour(n)));
  }
}

// Frames 48 ms apart: a slow machine, and a short run.
constexpr uint32_t kFrameMs = 48;

RollGame Game(ConfigFields config = {}) {
  RollGame g;
  g.Game = Program::Second;
  g.Mode = ModeCredits1;
  g.Config = std::move(config);
  g.Pictures = WritePictures;
  g.Music = {P::kMusic};
  g.FrameCost = kFrameMs - 8;
  return g;
}

int State() { return RollState(ModeCredits1); }

TEST(StaffPictureRoll, TwentyNinePicturesCrossFadeWithTheMusicFromTheThird) {
  auto s = StartGame(Game());
  PlayUpToTheRoll(*s, ModeCredits1);
  const uint32_t entered = s->Now();
  // When each picture stood whole, and when the music began.
  std::vector<uint32_t> whole;
  uint32_t musicAt = 0;
  int counter = 0;
  ASSERT_TRUE(s->TickUntil(
      [&] {
        if (TheApp->AppMode != ModeCredits1) return true;
        if (TheStaffPictureRoll && TheStaffPictureRoll->Counter != counter) {
          counter = TheStaffPictureRoll->Counter;
          whole.push_back(s->Now() - 8 - entered);  // when the frame ran
          EXPECT_EQ(Shown(400, 300), PictureColour(counter - 1)) << counter;
        }
        if (!musicAt && TheScenario->PlayingBgm == P::kMusic) {
          musicAt = s->Now() - 8 - entered;
          EXPECT_EQ(counter, 2);
        }
        return State() == P::kWaitClick && counter == P::kPictureCount;
      },
      10000));
  // Picture n comes in from 2n x 3053 ms on, late by at most a frame for every step before.
  ASSERT_EQ(whole.size(), size_t(P::kPictureCount));
  for (int n = 0; n < P::kPictureCount; ++n) {
    const uint32_t due = uint32_t(2 * n + 1) * 3053;
    EXPECT_GE(whole[size_t(n)], due) << n;
    EXPECT_LE(whole[size_t(n)], due + uint32_t(2 * n + 2) * kFrameMs) << n;
  }
  EXPECT_GE(musicAt, 4u * 3053);
  EXPECT_LE(musicAt, 4u * 3053 + 5 * kFrameMs);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  EXPECT_EQ(CurrentBgm->Source()->GetLoopCount(), 0);

  // After the last picture there is no hold: it waits for the click, then fades to black
  // over 5000 ms and the story goes on with the music playing (timed from here on by
  // frames that cost nothing).
  s->Backend().SetFrameCost(0);
  s->AdvanceTime(60000);
  s->Tick(2);
  EXPECT_EQ(State(), P::kWaitClick);
  Click(*s);
  ASSERT_EQ(State(), P::kFadeOut);
  const uint32_t start = TheStaffPictureRoll->Start;
  s->SetTime(start + 2500);
  s->Tick(1);
  EXPECT_NE(Shown(400, 300), 0u);
  EXPECT_NE(Shown(400, 300), PictureColour(P::kPictureCount - 1));
  s->SetTime(start + 4999);
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeCredits1);
  s->SetTime(start + 5000);
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeScript);
  EXPECT_EQ(Shown(400, 300), 0u);
  EXPECT_TRUE(BackInTheScript(*s));
  EXPECT_TRUE(CurrentBgm && CurrentBgm->Buffer()->IsPlaying());
  EXPECT_EQ(TheScenario->PlayingBgm, P::kMusic);
}

TEST(StaffPictureRoll, CtrlAndTheRightButtonDoNothingWithoutItsRouteFlag) {
  ConfigFields others;
  for (uint8_t f = 1; f < 8; ++f) others.push_back({kRouteFlagsAt + f, 1});
  auto s = StartGame(Game(others));
  PlayUpToTheRoll(*s, ModeCredits1);
  const uint32_t entered = s->Now();
  s->Backend().SetKeyRepeat(true);
  PressCtrl(*s);
  RightDown(*s);
  // Held through the first fade and hold, they shorten neither.
  ASSERT_TRUE(s->TickUntil([] { return TheStaffPictureRoll && TheStaffPictureRoll->Counter == 2; }, 1000));
  EXPECT_GE(s->Now() - 8 - entered, 3u * 3053);
  EXPECT_EQ(TheApp->AppMode, ModeCredits1);
  EXPECT_EQ(TheMouse->Ctrl, 1);
  ReleaseCtrl(*s);
  RightUp(*s);
}

TEST(StaffPictureRoll, ASkipBeforeTheThirdPictureKeepsTheStorysMusicAndOneAfterKeepsTheRolls) {
  for (bool afterMusic : {false, true}) {
    SCOPED_TRACE(afterMusic ? "after the music began" : "before it");
    auto s = StartGame(Game({{kRouteFlagsAt + P::kSkipFlag, 1}}));
    PlayUpToTheRoll(*s, ModeCredits1);
    OggSound* story = CurrentBgm.get();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(s->TickUntil(
        [&] { return TheStaffPictureRoll && TheStaffPictureRoll->Counter == (afterMusic ? 3 : 2); }, 10000));
    PressCtrl(*s);
    s->Tick(1);
    ReleaseCtrl(*s);
    EXPECT_EQ(TheApp->AppMode, ModeScript);
    EXPECT_EQ(Shown(400, 300), 0u);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
    EXPECT_TRUE(BackInTheScript(*s));
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
    if (afterMusic) {
      EXPECT_NE(CurrentBgm.get(), story);
      EXPECT_EQ(TheScenario->PlayingBgm, P::kMusic);
    } else {
      EXPECT_EQ(CurrentBgm.get(), story);
      EXPECT_EQ(TheScenario->PlayingBgm, over_story::kMusic);
    }
  }
}

TEST(StaffPictureRoll, AButtonHeldThroughTheSlideshowEndsTheWaitAtOnce) {
  auto s = StartGame(Game());
  PlayUpToTheRoll(*s, ModeCredits1);
  ASSERT_TRUE(s->TickUntil([] { return TheStaffPictureRoll && TheStaffPictureRoll->Counter == 5; }, 10000));
  s->Backend().MouseDown(400, 300, platform::KeyLButton);
  ASSERT_TRUE(s->TickUntil([] { return State() == P::kWaitClick; }, 10000));
  EXPECT_EQ(TheStaffPictureRoll->Counter, P::kPictureCount);
  s->Tick(1);
  EXPECT_EQ(State(), P::kFadeOut);
  EXPECT_EQ(TheMouse->Left, 0);
  // Ctrl cuts the fade-out to black.
  PressCtrl(*s);
  s->Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeScript);
  EXPECT_EQ(Shown(400, 300), 0u);
  EXPECT_EQ(TheMouse->Ctrl, 0);
}

}  // namespace
