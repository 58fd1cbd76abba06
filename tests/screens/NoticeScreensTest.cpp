// The three opening notices, driven step by step on virtual time in a headless program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "screens/ScreenBase.h"
#include "tests/support/Session.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleSounds.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

// Three different colours, none of them black or white, so one pixel tells which notice is shown
// and whether a fade has ended.
constexpr uint32_t kCautionColour = 0x336699;
constexpr uint32_t kWarningColour = 0x993322;
constexpr uint32_t kLogoColour = 0x22AA44;

std::vector<uint8_t> SolidBmp(uint32_t rgb) {
  Canvas c(800, 600);
  c.FillRect(0, 0, 800, 600, rgb);
  return EncodeBmp(c.Pixels(), 24);
}

// Filled by position in the tests, as in {program, true, effectSkip}; fields left out keep the
// values given here.
struct World {
  Program program = Program::First;
  bool pictures = true;     // the three notices, each one colour
  bool effectSkip = false;  // the configuration's effect skip
};

// The three notices, one colour each, and the title music.
SessionOptions NoticeOptions(const World& w) {
  SessionOptions options;
  // The World is copied into the lambda, so the options do not depend on the object they were made
  // from. The two programs read different folders and configuration names, and each must find its
  // own.
  options.BeforeStart = [w](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    const bool first = w.program == Program::First;
    const std::string system = first ? "system/" : "system2/";
    testing_support::WriteFile(folder / (first ? "bgm" : "bgm2") / "m02.ogg", MakeTitleMusic(1.0));
    if (w.pictures) {
      testing_support::WriteFile(folder / (system + "caution.bmp"), SolidBmp(kCautionColour));
      testing_support::WriteFile(folder / (system + "warning.bmp"), SolidBmp(kWarningColour));
      testing_support::WriteFile(folder / (system + "logo_yoko.bmp"), SolidBmp(kLogoColour));
    }
    if (w.effectSkip) {
      // A configuration of zeros in the length its program uses, with the effect skip at byte 18.
      // It has to be written before the start, as the program reads it then.
      std::vector<uint8_t> config(w.program == Program::First ? 61460 : 60798, 0);
      config[18] = 1;
      testing_support::WriteFile(folder / "save" / (w.program == Program::First ? "Config.dat" : "Config2.dat"),
                                 config);
    }
  };
  return options;
}

// The mask drops the top byte, so the result compares directly with an RGB constant.
uint32_t BackPixel(int x, int y) { return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
int StateOf(uint8_t mode) { return TheApp->Modes.ScreenState(mode); }

const uint8_t kNotices[] = {ModeCaution, ModeWarning, ModeLogo};
const char* NameOf(uint8_t mode) {
  return mode == ModeCaution ? "caution" : mode == ModeWarning ? "warning" : "logo";
}

// The order is shared with the names below and with the columns of StepRow::ends, so a new input
// has to be added in all three. SkipEffects is no input of the player but a setting of the
// session.
enum Input { NoInput, Ctrl, SkipEffects, LeftClick, RightOrEsc };
const char* NameOf(Input i) {
  static const char* names[] = {"nothing", "Ctrl", "SkipEffects", "left click", "right/Esc"};
  return names[i];
}

// The input as the player gives it: pressed, it is held while the next frame runs.
void Give(Session& s, Input input, int variant, bool press) {
  // Variant 0 uses the mouse button and variant 1 the key that does the same: Return for the left
  // button, Escape for the right. The same call with press false lets go of it.
  auto key = [&](uint32_t k) { press ? s.PressKey(k) : s.ReleaseKey(k); };
  auto button = [&](uint32_t b) {
    press ? s.Backend().MouseDown(400, 300, b) : s.Backend().MouseUp(400, 300, b);
  };
  switch (input) {
    // Nothing to press: the effect skip comes from the configuration file.
    case NoInput:
    case SkipEffects:
      break;
    case Ctrl:
      key(platform::KeyControl);
      break;
    case LeftClick:
      variant == 0 ? button(platform::KeyLButton) : key(platform::KeyReturn);
      break;
    case RightOrEsc:
      variant == 0 ? button(platform::KeyRButton) : key(platform::KeyEscape);
      break;
  }
}

// A true entry means that the step gives way to the next number, even from 3, where the state then
// reads 4 before any other mode is checked.
struct StepRow {
  uint8_t mode;
  uint8_t step;  // 1 fade-in, 2 hold, 3 fade-out
  bool ends[5];  // by Input
};

// Which input ends which step in the frame it is seen (10 ms into the step).
const StepRow kSkipTable[] = {
    //                          nothing Ctrl  Skip   Left   Right
    {ModeCaution, 1, {false, true, true, true, false}},
    {ModeCaution, 2, {false, true, false, true, true}},
    {ModeCaution, 3, {false, true, true, true, false}},
    {ModeWarning, 1, {false, true, true, false, false}},
    {ModeWarning, 2, {false, true, true, false, false}},
    {ModeWarning, 3, {false, true, true, false, false}},
    {ModeLogo, 1, {false, true, true, true, false}},
    {ModeLogo, 2, {false, true, true, true, false}},
    {ModeLogo, 3, {false, true, true, true, false}},
};

// Runs each row of the table with each input in both programs. The rows differ in ways that are
// easily lost: the effect skip does not end the caution's hold, right or Esc ends nothing but that
// hold, and the warning ignores the left button.
TEST(NoticeScreens, SkipInputsEndTheirStepsInTheFrameTheyAreSeen) {
  for (Program program : {Program::First, Program::Second})
    for (bool effectSkip : {false, true}) {
      Session s(GameValuesOf(program), NoticeOptions({program, true, effectSkip}));
      for (const StepRow& row : kSkipTable)
        for (int input = NoInput; input <= RightOrEsc; ++input)
          for (int variant = 0; variant < 2; ++variant) {
            // The effect skip is fixed when the session starts, so its column runs only in the
            // session that has it. The other inputs run only without it, as it would end most
            // steps by itself.
            if ((input == SkipEffects) != effectSkip) continue;
            // Only the left and right buttons have a key variant. That leaves seven cases a row,
            // 63 for a program.
            if (variant == 1 && input != LeftClick && input != RightOrEsc) continue;
            SCOPED_TRACE(std::string(NameOf(row.mode)) + " step " + std::to_string(row.step) + " with " +
                         NameOf(static_cast<Input>(input)) + (variant ? " (key)" : "") +
                         (program == Program::First ? " (first)" : " (second)"));
            s.EnterMode(row.mode);
            // Ten milliseconds is far from the end of any step, so a change of state can only come
            // from the input.
            ASSERT_TRUE(s.EnterScreenState(row.step, 10));
            Give(s, static_cast<Input>(input), variant, true);
            s.Tick(1);
            EXPECT_EQ(StateOf(row.mode), row.ends[input] ? row.step + 1 : row.step);
            // Let go again, or the input would still be held in the next case of the same session.
            Give(s, static_cast<Input>(input), variant, false);
          }
    }
}

struct TimeRow {
  uint8_t mode;
  uint8_t step;
  uint32_t last;  // the last elapsed time at which the step still runs
};

// Fades and holds treat their limit differently. A fade of 2000 ms is over once 2000 is reached,
// so it last runs at 1999; a hold of 8000 ms still runs at 8000 and ends at 8001.
const TimeRow kTimeTable[] = {
    {ModeCaution, 1, 1999}, {ModeCaution, 2, 8000}, {ModeCaution, 3, 1999},
    {ModeWarning, 1, 2999}, {ModeWarning, 2, 5000}, {ModeWarning, 3, 2999},
    {ModeLogo, 1, 1999},    {ModeLogo, 2, 3000},    {ModeLogo, 3, 1999},
};

TEST(NoticeScreens, StepsEndAtTheirTimes) {
  Session s(GameValuesOf(Program::First), NoticeOptions({}));
  for (const TimeRow& row : kTimeTable)
    for (uint32_t elapsed : {row.last, row.last + 1}) {
      SCOPED_TRACE(std::string(NameOf(row.mode)) + " step " + std::to_string(row.step) + " after " +
                   std::to_string(elapsed) + " ms");
      s.EnterMode(row.mode);
      // The frame's sleep comes after its step: the step sees exactly the time given.
      ASSERT_TRUE(s.EnterScreenState(row.step, elapsed));
      s.Tick(1);
      EXPECT_EQ(StateOf(row.mode), elapsed > row.last ? row.step + 1 : row.step);
    }
}

TEST(NoticeScreens, EffectSkipStillLetsTheCautionWaitForTheReader) {
  Session s(GameValuesOf(Program::First), NoticeOptions({Program::First, true, true}));
  ASSERT_EQ(TheScenario->SkipEffects, 1);
  s.Tick(2);
  EXPECT_EQ(StateOf(ModeCaution), 2) << "the fade took one frame";
  const uint32_t held = s.Now();
  // Only the fades are skipped. The hold must last its full 8000 ms, and its end may be noticed up
  // to two frames of 8 ms late.
  ASSERT_TRUE(s.TickUntil([] { return StateOf(ModeCaution) != 2; }));
  EXPECT_GE(s.Now() - held, 8000u);
  EXPECT_LE(s.Now() - held, 8000u + 2 * 8);
}

TEST(NoticeScreens, CautionHoldClearsCtrlOnlyInTheFirstProgram) {
  for (Program program : {Program::First, Program::Second}) {
    Session s(GameValuesOf(program), NoticeOptions({program}));
    s.EnterMode(ModeCaution);
    ASSERT_TRUE(s.EnterScreenState(2));
    // All three inputs arrive in the same frame, and the hold ends on them. Both programs use up
    // the mouse buttons, but the second leaves Ctrl set, so it can go on to skip the fade-out.
    s.PressKey(platform::KeyControl);
    s.Backend().MouseDown(10, 10, platform::KeyLButton);
    s.Backend().MouseDown(10, 10, platform::KeyRButton);
    s.Tick(1);
    ASSERT_EQ(StateOf(ModeCaution), 3);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(TheMouse->Right, 0);
    EXPECT_EQ(TheMouse->Ctrl, program == Program::First ? 0 : 1);
  }
}

// Ticks the notice that runs until it stores another mode; the frames it took.
int RunToEnd(Session& s, uint8_t mode) {
  // The limit makes a notice that never ends fail the caller's check through -1 instead of hanging
  // the test.
  for (int frame = 1; frame < 10000; ++frame) {
    s.Tick(1);
    if (TheApp->AppMode != mode) return frame;
  }
  return -1;
}

TEST(NoticeScreens, CautionShowsItsPictureAndEndsInBlackAtTheLogo) {
  for (Program program : {Program::First, Program::Second}) {
    Session s(GameValuesOf(program), NoticeOptions({program}));
    // The first frame starts the fade-in; the jump of 2000 ms then puts the next frame exactly at
    // its end.
    s.Tick(1);
    s.AdvanceTime(2000);
    s.Tick(1);  // the fade-in's last frame copies the picture whole
    EXPECT_EQ(BackPixel(400, 300), kCautionColour);
    // The window is checked as well as the back buffer, since a picture drawn but not passed on
    // would be seen only in the latter.
    EXPECT_EQ(s.WindowPixel(400, 300) & 0xFFFFFF, kCautionColour);
    ASSERT_NE(FrameAt(1), nullptr);
    EXPECT_EQ(FrameAt(1)->GetWidth(), 800);

    ASSERT_GT(RunToEnd(s, ModeCaution), 0);
    EXPECT_EQ(TheApp->AppMode, ModeLogo);
    EXPECT_EQ(FrameAt(1), nullptr);  // its picture is freed
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(BackPixel(x, y), 0u);
  }
}

TEST(NoticeScreens, LogoFadesFromTheBackBufferAndEndsWhiteAtTheTitle) {
  Session s(GameValuesOf(Program::First), NoticeOptions({}));
  // If the notice kept this rectangle, only that part of the screen would be brought to the
  // window.
  TheApp->DirtyRect = Rect{72, 452, 730, 560};  // what a message leaves
  s.EnterMode(ModeLogo);
  EXPECT_EQ(TheApp->DirtyRect.right, 800);  // the logo invalidates the whole screen
  EXPECT_EQ(TheApp->DirtyRect.top, 0);
  ASSERT_GT(RunToEnd(s, ModeLogo), 0);
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
  EXPECT_EQ(FrameAt(1), nullptr);
  // The logo ends in white, unlike the caution and the warning, which end in black.
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(BackPixel(x, y), 0xFFFFFFu);
}

TEST(NoticeScreens, WarningOverTheStoryRepaintsTheWholeScreenAndGoesToTheTitle) {
  Session s(GameValuesOf(Program::Second), NoticeOptions({Program::Second}));
  TheApp->DirtyRect = Rect{72, 452, 730, 560};  // what a message leaves
  s.EnterMode(ModeWarning);
  EXPECT_EQ(TheApp->DirtyRect.left, 0);
  EXPECT_EQ(TheApp->DirtyRect.bottom, 600);
  // The warning's fades take 3000 ms, so this frame shows the picture whole.
  s.AdvanceTime(3000);
  s.Tick(1);
  EXPECT_EQ(BackPixel(10, 10), kWarningColour);
  ASSERT_GT(RunToEnd(s, ModeWarning), 0);
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
  EXPECT_EQ(BackPixel(400, 300), 0u);
}

TEST(NoticeScreens, MissingPicturesKeepTheTiming) {
  Session s(GameValuesOf(Program::First), NoticeOptions({Program::First, false}));
  const uint32_t start = s.Now();
  ASSERT_GT(RunToEnd(s, ModeCaution), 0);
  // Fade-in, hold and fade-out add up to 2000 + 8000 + 2000 ms. The margin allows each of the
  // three steps one frame of 8 ms.
  EXPECT_GE(s.Now() - start, 12000u);
  EXPECT_LE(s.Now() - start, 12000u + 3 * 8);
  EXPECT_TRUE(s.Boxes().empty()) << "a missing picture shows nothing";
}

TEST(NoticeScreens, FadeLevelRunsFrom0To255AndStaysThere) {
  struct Case {
    uint32_t elapsed, duration;
    uint16_t level;
  };
  // The level is elapsed * 255 / duration, rounded down and held at 255: 1999 of 2000 gives
  // 254.87, so 254, and 2001 of 3000 gives 170. For 514048 the quotient is 65541, which is 5 in 16
  // bits, so the limit has to apply before the value is narrowed. The largest elapsed time would
  // overflow a 32-bit product, and a duration of 0 must give 255 without a division.
  for (const Case& c : {Case{0, 2000, 0}, Case{8, 2000, 1}, Case{1999, 2000, 254}, Case{2000, 2000, 255},
                        Case{2001, 3000, 170}, Case{60000, 2000, 255},
                        // 16-bit arithmetic would wrap this back to level 5 after a long pause
                        Case{514048, 2000, 255}, Case{0xFFFFFFFFu, 2000, 255}, Case{5, 0, 255}}) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " of " + std::to_string(c.duration));
    EXPECT_EQ(FadeLevel(c.elapsed, c.duration), c.level);
  }
}

TEST(NoticeScreens, CautionStartsInSilence) {
  Session s(GameValuesOf(Program::First), NoticeOptions({}));
  ReplaceBgm("m02.ogg", false, 50, true);
  // Makes sure that there is music to stop; otherwise the last check would prove nothing.
  ASSERT_NE(CurrentBgm, nullptr);
  s.EnterMode(ModeCaution);
  EXPECT_EQ(CurrentBgm, nullptr);
}

TEST(NoticeScreens, EachProgramRegistersTheThreeNotices) {
  for (Program program : {Program::First, Program::Second}) {
    // Started without the notices' pictures, since registering a screen does not need them.
    Session s(GameValuesOf(program));
    for (uint8_t mode : kNotices) EXPECT_TRUE(TheApp->Modes.HasScreen(mode)) << NameOf(mode);
  }
}

// A fixture that forgot a global object makes the screen stop at once, naming it,
// rather than run on and draw nothing.
TEST(NoticeScreensDeathTest, AMissingGlobalObjectStopsTheScreenLoudly) {
  // In this style the test program is started anew for each death check, so the child does not
  // inherit the state of running threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*remove)();
  };
  // The name is matched against the message on the error output, so it must be the global's exact
  // name. The lambdas capture nothing, which lets them be stored as plain function pointers.
  const Case cases[] = {
      {"FrameTable", [] { FrameTable.reset(); }},
      {"TheMouse", [] { TheMouse.reset(); }},
      {"TheScenario", [] { TheScenario.reset(); }},
      {"BackBuffer", [] { BackBuffer.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The block runs in a child process, so the object removed there is still in place for the
    // next case. The session is built first and the object taken away afterwards, so it is the
    // frames that must notice the loss, not the start.
    EXPECT_DEATH(
        {
          Session s(GameValuesOf(Program::First), NoticeOptions({}));
          c.remove();
          s.Tick(3);
        },
        std::string("global object ") + c.name + " is missing");
  }
}

}  // namespace
