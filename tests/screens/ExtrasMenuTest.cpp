// The extras menu and the CG character select of both programs in a headless program:
// their fade-in, the looks under the pointer, where each button and the right button
// lead by program, and a button whose screen is not built yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"
#include "screens/CgSelectScreen.h"
#include "screens/OmakeMenu.h"
#include "tests/screens/ExtrasFixture.h"

namespace {

using namespace extras_test;

constexpr uint32_t kMenuColour = 0x203040;
constexpr uint32_t kSelectColour = 0x402030;
// Look 0 normal, 1 under the pointer, of button b.
uint32_t LookColour(int b, int look) { return 0x300000u * uint32_t(look + 1) + 0x001800u * uint32_t(b) + 0x21u; }

// Where the menu's buttons lie: the items, then back.
std::vector<Rect> MenuButtons(Program p) {
  if (First(p)) return {{200, 178, 600, 250}, {200, 275, 600, 347}, {200, 372, 600, 444}, {718, 538, 770, 562}};
  return {{200, 214, 600, 286}, {200, 311, 600, 383}, {718, 538, 770, 562}};
}
const Rect kCharacters[6] = {{144, 148, 288, 292}, {328, 148, 472, 292}, {512, 148, 656, 292},
                             {144, 324, 288, 468}, {328, 324, 472, 468}, {512, 324, 656, 468}};
const Rect kSelectBack{718, 538, 770, 562};

std::unique_ptr<ProbeScreen> TheMusicProbe, TheReplayProbe, TheGalleryProbe;

// The menu's and the select's pictures: each whole picture shows its buttons normal; the
// parts sheets hold every look where the screens take them.
Folder ExtrasFolder(Program p) {
  Folder f;
  const std::vector<Rect> buttons = MenuButtons(p);
  std::vector<Fill> menu, parts;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int b = int(i) + 1;
    const bool back = i + 1 == buttons.size();
    menu.push_back({buttons[i], LookColour(b, 0)});
    for (int look = 0; look < 2; ++look)
      parts.push_back({back ? At(52 * look, 216, 52, 24) : At(400 * look, 72 * int32_t(i), 400, 72), LookColour(b, look)});
  }
  f.files.push_back({SystemFolder(p) + "omake.bmp", Picture(800, 600, kMenuColour, menu)});
  f.files.push_back({SystemFolder(p) + "omake_parts.bmp", Picture(800, 240, 0x00FF00, parts)});
  std::vector<Fill> select, looks;
  for (int b = 1; b <= 7; ++b) {
    const Rect at = b == 7 ? kSelectBack : kCharacters[b - 1];
    select.push_back({at, LookColour(b, 0)});
    for (int look = 0; look < 2; ++look)
      looks.push_back({b == 7 ? At(864, 24 * look, 52, 24) : At(144 * (b - 1), 144 * look, 144, 144), LookColour(b, look)});
  }
  f.files.push_back({SystemFolder(p) + "viewcg_sel.bmp", Picture(800, 600, kSelectColour, select)});
  f.files.push_back({SystemFolder(p) + "view_cg_char.bmp", Picture(916, 288, 0x00FF00, looks)});
  f.modes = [](ModeTable& t) {
    t.RegisterScreen(ModeBgmRoom, TheMusicProbe);
    t.RegisterScreen(ModeSceneReplay, TheReplayProbe);
  };
  return f;
}

// Holding Ctrl shows the menu at once and lets Ctrl go; a click does not cut the fade.
TEST(OmakeMenu, CtrlShowsItAtOnceAndAClickDoesNot) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(ProgramName(p));
    {
      Session s(GameValuesOf(p), Options(p, ExtrasFolder(p)));
      s.PressKey(platform::KeyControl);
      s.EnterMode(ModeOmakeMenu);
      s.Tick(1);
      EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kInput);
      EXPECT_EQ(Shown(20, 20), kMenuColour);
      EXPECT_EQ(TheMouse->Ctrl, 0);
    }
    Session s(GameValuesOf(p), Options(p, ExtrasFolder(p)));
    s.EnterMode(ModeOmakeMenu);
    const uint32_t start = s.Now();
    s.Backend().MouseDown(20, 20, platform::KeyLButton);
    s.Tick(3);
    EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kFadeIn);
    ASSERT_TRUE(s.TickUntil([] { return StateOf(ModeOmakeMenu) == OmakeMenu::kInput; }, 300));
    EXPECT_GE(s.Now() - start, 1000u);
    // Held outside the buttons, the click is not taken.
    EXPECT_EQ(TheMouse->Left, 1);
  }
}

// The first program goes back to the title on a right click anywhere, or Escape; the
// second ignores them.
TEST(OmakeMenu, RightClickOrEscapeReturnsToTheTitleInTheFirstProgramOnly) {
  for (Program p : {Program::First, Program::Second})
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(ProgramName(p)) + (escape ? " Escape" : " right button"));
      Session s(GameValuesOf(p), Options(p, ExtrasFolder(p)));
      ASSERT_TRUE(ReachInput(s, ModeOmakeMenu));
      if (escape)
        s.PressKey(platform::KeyEscape);
      else
        s.Backend().MouseDown(20, 20, platform::KeyRButton);
      s.Tick(2);
      if (First(p)) {
        EXPECT_EQ(TheApp->AppMode, ModeTitle);
        EXPECT_EQ(TheMouse->Right, 0);
      } else {
        EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
        EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kInput);
      }
    }
}

// Each button leads where the program says, leaving the menu as shown in Frame 0 for the
// next screen's fade-in; the menu picture goes and the parts stay.
TEST(OmakeMenu, EachButtonLeadsWhereTheProgramSays) {
  struct Case {
    Program p;
    int button;
    uint8_t mode;
  };
  for (const Case& c : {Case{Program::First, 1, ModeCgSelect}, Case{Program::First, 2, ModeBgmRoom},
                        Case{Program::First, 3, ModeSceneReplay}, Case{Program::First, 4, ModeTitle},
                        Case{Program::Second, 1, ModeCgGallery}, Case{Program::Second, 2, ModeBgmRoom},
                        Case{Program::Second, 3, ModeTitle}}) {
    SCOPED_TRACE(std::string(ProgramName(c.p)) + " button " + std::to_string(c.button));
    Session s(GameValuesOf(c.p), Options(c.p, ExtrasFolder(c.p)));
    ASSERT_TRUE(ReachInput(s, ModeOmakeMenu));
    const Rect r = MenuButtons(c.p)[size_t(c.button - 1)];
    s.MoveMouse(r.left + 5, r.top + 5);
    s.Tick(1);
    EXPECT_EQ(Shown(r), LookColour(c.button, 1));
    s.Backend().MouseDown(r.left + 5, r.top + 5, platform::KeyLButton);
    s.Tick(1);
    EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kExit);
    EXPECT_EQ(TheMouse->Left, 0);
    s.Tick(1);
    EXPECT_EQ(TheApp->AppMode, c.mode);
    EXPECT_EQ(InFrame(0, r.left + 3, r.top + 3), LookColour(c.button, 1));
    if (c.mode != ModeTitle && c.mode != ModeCgSelect) {  // those take the slots themselves
      EXPECT_EQ(FrameAt(1), nullptr);
      EXPECT_NE(FrameAt(2), nullptr);
    }
  }
}

// From item 1 straight onto item 2: item 2 is drawn under the pointer and item 1 normal
// in the same frame. A button held down outside the buttons chooses the one it reaches.
TEST(OmakeMenu, TheLookFollowsThePointerAndAHeldButtonChoosesOnArrival) {
  const Program p = Program::First;
  Session s(GameValuesOf(p), Options(p, ExtrasFolder(p)));
  ASSERT_TRUE(ReachInput(s, ModeOmakeMenu));
  const std::vector<Rect> b = MenuButtons(p);
  s.MoveMouse(b[0].left + 5, b[0].top + 5);
  s.Tick(1);
  EXPECT_EQ(Shown(b[0]), LookColour(1, 1));
  s.MoveMouse(b[1].left + 5, b[1].top + 5);
  s.Tick(1);
  EXPECT_EQ(Shown(b[1]), LookColour(2, 1));
  EXPECT_EQ(Shown(b[0]), LookColour(1, 0));
  s.MoveMouse(20, 20);
  s.Tick(1);
  EXPECT_EQ(Shown(b[1]), LookColour(2, 0));

  s.Backend().MouseDown(20, 20, platform::KeyLButton);
  s.Tick(2);
  EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kInput);
  s.MoveMouse(b[3].left + 5, b[3].top + 5);
  s.Tick(2);
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
}

// A button whose screen is not built takes the click and the menu stays as it is.
TEST(OmakeMenu, AButtonWhoseScreenIsNotBuiltTakesTheClickAndTheMenuStays) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(ProgramName(p));
    Folder f = ExtrasFolder(p);
    f.modes = [](ModeTable& t) { t.Clear(ModeBgmRoom); };
    Session s(GameValuesOf(p), Options(p, f));
    ASSERT_TRUE(ReachInput(s, ModeOmakeMenu));
    const Rect r = MenuButtons(p)[1];
    ClickOn(s, r);
    s.Tick(2);
    EXPECT_EQ(TheApp->AppMode, ModeOmakeMenu);
    EXPECT_EQ(StateOf(ModeOmakeMenu), OmakeMenu::kInput);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(Shown(r), LookColour(2, 1));
  }
}

// The fourth button, bottom left, opens the gallery of group 3; the first program at
// once, the second after a fade to black.
TEST(CgSelect, TheFourthButtonOpensTheGalleryOfGroupThree) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(ProgramName(p));
    Folder f = ExtrasFolder(p);
    f.modes = [](ModeTable& t) { t.RegisterScreen(ModeCgGallery, TheGalleryProbe); };
    Session s(GameValuesOf(p), Options(p, f));
    ASSERT_TRUE(ReachInput(s, ModeCgSelect));
    EXPECT_EQ(Shown(kCharacters[3]), LookColour(4, 0));
    s.MoveMouse(kCharacters[3].left + 5, kCharacters[3].top + 5);
    s.Tick(1);
    EXPECT_EQ(Shown(kCharacters[3]), LookColour(4, 1));
    s.Backend().MouseDown(kCharacters[3].left + 5, kCharacters[3].top + 5, platform::KeyLButton);
    s.Tick(1);
    const uint32_t start = s.Now();
    EXPECT_EQ(StateOf(ModeCgSelect), First(p) ? CgSelectScreen::kExit : CgSelectScreen::kFadeOut);
    ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeCgGallery; }, 300));
    EXPECT_EQ(TheScenario->SelectedGroup, 3);
    if (First(p)) {
      EXPECT_LT(s.Now() - start, 100u);
      EXPECT_EQ(InFrame(0, kCharacters[3].left + 3, kCharacters[3].top + 3), LookColour(4, 1));
    } else {
      EXPECT_GE(s.Now() - start, 1000u);
      EXPECT_EQ(InFrame(0, kCharacters[3].left + 3, kCharacters[3].top + 3), 0x000000u);
    }
  }
}

// A right click anywhere returns to the extras menu (the second program through black);
// a held button chooses the character it reaches.
TEST(CgSelect, RightClickReturnsToTheMenuAndAHeldButtonChoosesOnArrival) {
  for (Program p : {Program::First, Program::Second}) {
    SCOPED_TRACE(ProgramName(p));
    Session s(GameValuesOf(p), Options(p, ExtrasFolder(p)));
    ASSERT_TRUE(ReachInput(s, ModeCgSelect));
    s.Backend().MouseDown(kCharacters[0].left + 5, kCharacters[0].top + 5, platform::KeyRButton);
    ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeOmakeMenu; }, 300));
    EXPECT_EQ(TheMouse->Right, 0);
  }
  Session s(GameValuesOf(Program::First), Options(Program::First, ExtrasFolder(Program::First)));
  ASSERT_TRUE(ReachInput(s, ModeCgSelect));
  s.Backend().MouseDown(20, 20, platform::KeyLButton);
  s.Tick(2);
  EXPECT_EQ(StateOf(ModeCgSelect), CgSelectScreen::kInput);
  s.MoveMouse(kCharacters[5].left + 5, kCharacters[5].top + 5);
  ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeCgGallery; }, 3));
  EXPECT_EQ(TheScenario->SelectedGroup, 5);
}

}  // namespace
