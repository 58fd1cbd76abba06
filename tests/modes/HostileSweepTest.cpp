// Every stage mode entered with hostile parameters: every effect, kind, frame and slot
// number, times of 0 and 2^32 - 1, coordinates at the ends of their range, with and
// without the pictures the modes read. Under the sanitizers this shows that no mode reads
// or writes outside a picture or a table, and every one of them finishes.
#include <gtest/gtest.h>

#include <set>

#include "platform/Keys.h"
#include "tests/modes/StageRun.h"

namespace modes_test {
namespace {

constexpr uint32_t kTimes[] = {0, 0xFFFFFFFFu, 500, 1};
constexpr int16_t kEnds[] = {-32768, -801, 0, 799, 32767};

ScriptWriter SweepScript(Program game) {
  ScriptWriter w = Script(game);
  w.LoadImage(0, "wide.bmp");
  for (int e = 0; e < 256; ++e) {
    if (e % 3 == 0) w.Fill(1, 0x102030);
    w.Transition(uint8_t(e), kTimes[e % 4]);
  }
  for (int k = 0; k < 256; ++k) {
    if (k % 5 == 0) w.Fill(1, 0x302010);
    w.ScreenEffect(uint8_t(k), kTimes[k % 4]);
  }
  for (int f = 0; f < 256; ++f) {
    if (f % 4 == 0) w.LoadImage(uint8_t(f % 40), "wide.bmp");
    Pan(w, {.frame = uint8_t(f), .easing = uint8_t(f % 7), .draw = uint8_t(f % 5), .x0 = kEnds[f % 5],
            .y0 = kEnds[(f / 5) % 5], .x1 = kEnds[(f + 2) % 5], .y1 = kEnds[(f + 3) % 5], .ms = kTimes[f % 4]});
  }
  for (int c = 0; c < 256; c += 3) w.ShowDay(uint8_t(c));
  w.SetMode(ModeEndingCaption);
  for (int slot = 0; slot < 256; ++slot) {
    const int16_t a = kEnds[slot % 5], b = kEnds[(slot + 1) % 5], c = kEnds[(slot + 3) % 5];
    if (slot % 2 == 0) w.LoadSprite(int8_t(slot % 7), slot % 4 == 0 ? "sprite.bmp" : "sprite32.bmp");
    w.SpriteInit(uint8_t(slot % 9), {a, b, c, a, b, c, a, b}, uint32_t(uint16_t(kEnds[slot % 5])));
    w.SpriteMove(uint8_t(slot % 11), uint8_t(slot % 6), {c, a, b, c, a, b, c, a}, kTimes[slot % 4]);
    if (slot % 3 == 0) w.SpriteFade(uint8_t(slot % 6), uint8_t(slot % 3), kTimes[(slot + 1) % 4]);
    w.SpriteRun(uint8_t(slot));
  }
  w.SetMode(ModeEndingCaption);
  w.End();
  return w;
}

std::vector<GameFile> SweepFiles(Program game) {
  const std::string pictures = PictureFolder(game);
  std::vector<GameFile> files = {{pictures + "wide.bmp", Coords(1000, 700)},
                                 {pictures + "sprite.bmp", Solid(64, 48, 0x808080)},
                                 {pictures + "sprite32.bmp", Solid32(64, 48, 0x80406080)},
                                 {SystemFolder(game) + "day.bmp", Coords(600, 800)},
                                 WindowPicture(game)};
  for (int m = 1; m <= 20; m += 6) files.push_back({pictures + "mask0" + std::to_string(m % 10) + ".bmp", Grey(800, 600, 0x40)});
  return files;
}

TEST(StageModesSweep, EveryModeFinishesWhateverItsParameters) {
  for (bool withPictures : {true, false}) {
    const Program game = withPictures ? Program::First : Program::Second;
    SCOPED_TRACE(withPictures ? "pictures" : "no pictures");
    StageRun run(game, SweepScript(game), withPictures ? SweepFiles(game) : std::vector<GameFile>{});
    run.Start();
    std::set<uint8_t> entered;
    uint8_t mode = run.Mode();
    int sameFor = 0;
    bool holding = false;
    int frames = 0;
    for (; frames < 200000 && run.Mode() != ModeTitle; ++frames) {
      run.Advance(37);
      run.Frame();
      entered.insert(run.Mode());
      sameFor = run.Mode() == mode && run.Mode() != ModeScript ? sameFor + 1 : 0;
      mode = run.Mode();
      // A mode left to draw for a few frames is then skipped, as a player holding Ctrl does.
      if (sameFor > 3 && !holding) {
        run.session->PressKey(platform::KeyControl);
        holding = true;
      } else if (sameFor == 0 && holding) {
        run.session->ReleaseKey(platform::KeyControl);
        holding = false;
      }
      ASSERT_LT(sameFor, 40) << "mode " << int(mode) << " does not finish";
    }
    EXPECT_EQ(run.Mode(), ModeTitle);
    EXPECT_TRUE(run.session->Boxes().empty());
    for (uint8_t m : {ModeTransition, ModeScreenEffect, ModePan, ModeDayCaption, ModeEndingCaption, ModeSprites})
      EXPECT_TRUE(entered.count(m)) << int(m);
  }
}

}  // namespace
}  // namespace modes_test
