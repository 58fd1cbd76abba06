// Each program started headless on the sample game: caution, logo, then the title, at
// the times the notices take, in a real frame loop.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/WindowButtons.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/SampleStory.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;
using testing_support::SampleGameOptions;

struct ProgramRun {
  Program program;
  const char* system;
};

TEST(OpeningRun, CautionThenLogoThenTitleOnTheSampleGame) {
  for (const ProgramRun& run : {ProgramRun{Program::First, "system\\"}, ProgramRun{Program::Second, "system2\\"}}) {
    SCOPED_TRACE(run.system);
    {
      Session session(GameValuesOf(run.program), SampleGameOptions(run.program));
      ASSERT_TRUE(session.Started());
      ASSERT_NE(TheScenario, nullptr);
      // The story object's pictures came from the program's own folder.
      ASSERT_NE(WindowBaseImage, nullptr);
      EXPECT_EQ(WindowBaseImage->GetWidth(), 800);
      EXPECT_EQ(WindowPartsImage->GetHeight(), 92);

      ASSERT_EQ(TheApp->AppMode, ModeCaution);
      const uint32_t t0 = session.Now();

      // Four seconds in, the window shows the caution picture as it is on disk.
      ASSERT_TRUE(session.TickUntil([&] { return session.Now() - t0 >= 4000; }));
      std::unique_ptr<ImageHandle> caution;
      ASSERT_EQ(LoadPicture(caution, (std::string(run.system) + "caution.bmp").c_str()), 0);
      for (auto [x, y] : {std::pair{400, 140}, {60, 60}, {300, 240}, {799, 599}})
        EXPECT_EQ(session.WindowPixel(x, y) & 0xFFFFFF,
                  *caution->GetSurface()->PixelAt(x, y) & 0xFFFFFF)
            << x << "," << y;

      ASSERT_TRUE(session.TickUntil([] { return TheApp->AppMode != ModeCaution; }));
      EXPECT_EQ(TheApp->AppMode, ModeLogo);
      const uint32_t atLogo = session.Now() - t0;
      EXPECT_GE(atLogo, 12000u);  // fade 2 s, hold 8 s, fade 2 s
      EXPECT_LE(atLogo, 12000u + 6 * 8);
      EXPECT_EQ(session.WindowPixel(400, 300) & 0xFFFFFF, 0u);  // faded to black

      ASSERT_TRUE(session.TickUntil([] { return TheApp->AppMode != ModeLogo; }));
      EXPECT_EQ(TheApp->AppMode, ModeTitle);
      const uint32_t atTitle = session.Now() - t0;
      EXPECT_GE(atTitle, 19000u);  // and the logo's 2 s, 3 s, 2 s
      EXPECT_LE(atTitle, 19000u + 12 * 8);
      EXPECT_EQ(session.WindowPixel(400, 300) & 0xFFFFFF, 0xFFFFFFu);  // the title starts from white
    }
    EXPECT_EQ(TheScenario, nullptr);  // the program's end took the story object with it
  }
}

TEST(OpeningRun, SampleGameHoldsWhatTheProgramLoads) {
  for (Program program : {Program::First, Program::Second}) {
    Session session(GameValuesOf(program), SampleGameOptions(program));
    ASSERT_TRUE(session.Started());
    const size_t boxes = session.Boxes().size();
    // The first script comes out of the packed script folder.
    const std::vector<uint8_t> stored = SampleStartScript(program);
    char* base = TheScenario->LoadScript("start.s");
    ASSERT_EQ(TheScenario->ScriptSize, static_cast<int32_t>(stored.size()));
    EXPECT_EQ(static_cast<uint8_t>(base[0]), 3);  // the opening movie's set-mode
    EXPECT_EQ(static_cast<uint8_t>(base[0]), static_cast<uint8_t>(~stored[0]));
    // The title music opens.
    ReplaceBgm("m02.ogg", false, 50, true);
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Source()->IsOpen());
    EXPECT_GT(CurrentBgm->GetTotalTime(), 5.0);
    EXPECT_EQ(session.Boxes().size(), boxes);
    // Pictures drawn with the alpha blit carry their opacity.
    ASSERT_TRUE(ClickIconImage && ClickIconImage->GetSurface()->HasPixels());
    EXPECT_EQ(*ClickIconImage->GetSurface()->PixelAt(0, 0) >> 24, 0u);     // clear corner
    EXPECT_NE(*ClickIconImage->GetSurface()->PixelAt(12, 12) >> 24, 0u);   // the icon
    // The bar sheet holds the choices' bars and the start-from menu's 640 x 60 ones.
    EXPECT_GE(SelectBaseImage->GetWidth(), program == Program::First ? 534 : 545);
    EXPECT_GE(SelectBaseImage->GetWidth(), 640);
    EXPECT_GE(SelectBaseImage->GetHeight(), 120);
    // Each window button's cells lie where the story's button table puts them, as large
    // as the button: opaque inside, clear just below.
    Surface* parts = WindowPartsImage->GetSurface();
    for (int b = 0; b < kWindowButtonCount; ++b)
      for (int look = 0; look < kWindowButtonLooks; ++look) {
        SCOPED_TRACE(std::to_string(b) + " look " + std::to_string(look));
        const Rect& r = kWindowButtonRects[b];
        const int x = kWindowButtonCellX[b], y = kWindowButtonRowY[look];
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_NE(*parts->PixelAt(x, y) >> 24, 0u);
        EXPECT_NE(*parts->PixelAt(x + w - 1, y + h - 1) >> 24, 0u);
        if (y + h < parts->Height()) {
          EXPECT_EQ(*parts->PixelAt(x + w / 2, y + h) >> 24, 0u);
        }
      }
  }
}

TEST(OpeningRun, HeldCtrlPassesTheNoticesAlmostAtOnce) {
  {
    Session session(GameValuesOf(Program::First), SampleGameOptions(Program::First));
    ASSERT_TRUE(session.Started());
    session.Backend().SetKeyRepeat(true);
    const uint32_t t0 = session.Now();
    session.PressKey(platform::KeyControl);  // once, and held
    // The caution's hold lets go of Ctrl; the held key's first repeat samples it again.
    ASSERT_TRUE(session.TickUntil([] { return TheApp->AppMode == ModeTitle; }, 400));
    EXPECT_LT(session.Now() - t0, 2000u);
    EXPECT_EQ(TheMouse->Ctrl, 1);
  }
}

}  // namespace
