// The in-game menu dialog in a headless program: the dimmed story under its panel, its
// fades, its two buttons and the right button, their sounds, and where each leads.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"
#include "screens/MenuDialog.h"
#include "tests/screens/OverStoryFixture.h"

namespace {

using namespace over_story;

// Screen places of the title button and the back button, in that order. The helpers number buttons
// from 1, so button b is kButtons[b - 1].
const Rect kButtons[2] = {{282, 232, 430, 263}, {282, 264, 518, 296}};
constexpr uint32_t kPanel = 0x8080C0;
// Gives each button and look its own colour, so one pixel tells both. Button 1 normal is 0x300922
// and button 2 pressed is 0x901222; none of the six equals kPanel.
uint32_t CellColour(int button, int look) { return 0x300000u * uint32_t(look + 1) + 0x0900u * uint32_t(button) + 0x22u; }
// The first three values are also the rows of the button sheet, from the top. kNoCell is LookOf's
// answer when no look is drawn.
enum Look { kNormal = 0, kHover = 1, kPressed = 2, kNoCell = -1 };

// The story's colour at 75/256 of its brightness.
uint32_t Dimmed(uint32_t rgb) {
  // Each channel is scaled by itself and rounded down: 0xC0 is 192, 192 * 75 is 14400, and 14400
  // >> 8 gives 56, or 0x38.
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) out |= ((((rgb >> shift) & 0xFF) * 0x4B) >> 8) << shift;
  return out;
}

void WritePictures(Program p, const std::filesystem::path& folder) {
  const std::string system = SystemFolder(p);
  testing_support::WriteFile(folder / (system + MenuDialog::kPanelPicture), Solid(310, 106, kPanel, 32));
  // The sheet has a column for each button, 148 and 236 wide, and a row of 32 for each look, which
  // makes 384 by 96. The second column starts at 148, where the first one ends.
  Canvas cells(384, 96);
  const int widths[2] = {148, 236};
  for (int b = 1; b <= 2; ++b)
    for (int look = 0; look < 3; ++look)
      cells.FillRect(148 * (b - 1), 32 * look, 148 * (b - 1) + widths[b - 1], 32 * look + 32, CellColour(b, look));
  testing_support::WriteFile(folder / (system + MenuDialog::kButtonPicture), EncodeBmp(cells.Pixels(), 24));
}

std::unique_ptr<Session> Start(Program p, const ConfigFields& config = Defaults()) {
  return std::make_unique<Session>(GameValuesOf(p), Folder(p, config, [p](const std::filesystem::path& f) {
                                     WritePictures(p, f);
                                   }));
}

// Reads only the pixel at the button's centre, so the result is the look on the screen now,
// whatever the dialog's state says.
int LookOf(int b) {
  const Point c = Centre(kButtons[b - 1]);
  for (int look = 0; look < 3; ++look)
    if (Shown(c.x, c.y) == CellColour(b, look)) return look;
  return kNoCell;
}

int DialogState() { return TheApp->Modes.ScreenState(ModeMenuDialog); }

// Moves the clock by the fade's full length, then ticks once so that the dialog notices. A failed
// ASSERT leaves only this helper.
void PastFadeIn(Session& s) {
  s.AdvanceTime(1000);
  s.Tick(1);
  ASSERT_EQ(DialogState(), MenuDialog::kInput);
}

const Program kPrograms[] = {Program::First, Program::Second};
const char* NameOf(Program p) { return First(p) ? "first program" : "second program"; }

TEST(MenuDialog, DimsTheStoryUnderItsPanelAndFadesInUnlessSkipped) {
  enum Skip { None, Ctrl, EffectSkip, Click };
  for (Program p : kPrograms)
    for (Skip skip : {None, Ctrl, EffectSkip, Click}) {
      SCOPED_TRACE(std::string(NameOf(p)) + ", skip " + std::to_string(skip));
      // The effect skip is a stored setting, so it must be in the configuration before the program
      // starts; Ctrl and the click are given once the dialog is open.
      auto s = Start(p, With(Defaults(), {{kEffectSkipAt, uint8_t(skip == EffectSkip)}}));
      OpenOverStory(*s, ModeMessage, ModeMenuDialog);
      ASSERT_EQ(DialogState(), MenuDialog::kFadeIn);
      if (skip == Ctrl) s->PressKey(platform::KeyControl);
      if (skip == Click) s->Backend().MouseDown(100, 100, platform::KeyLButton);
      s->Tick(1);
      // The click is left out on purpose of the expectation: like no input at all, it leaves the
      // fade running.
      const bool ended = skip == Ctrl || skip == EffectSkip;
      EXPECT_EQ(DialogState(), ended ? MenuDialog::kInput : MenuDialog::kFadeIn);
      if (!ended) {
        // Half a second in, the fade must still run, which rules out one that is merely short.
        s->AdvanceTime(500);
        s->Tick(1);
        EXPECT_EQ(DialogState(), MenuDialog::kFadeIn);
        PastFadeIn(*s);
      }
      EXPECT_EQ(Shown(100, 100), Dimmed(kStoryColour));
      EXPECT_EQ(Shown(252, 218), kPanel);
      // The panel's right edge lies between this point and the next one, where the dimmed story
      // shows again.
      EXPECT_EQ(Shown(558, 320), kPanel);
      EXPECT_EQ(Shown(561, 320), Dimmed(kStoryColour));
      EXPECT_EQ(LookOf(1), kNoCell) << "the buttons are the panel's until the pointer comes";
    }
}

// A choice in the dialog and where it leads.
struct ChoiceRow {
  const char* name;
  uint8_t from;  // the story's mode under the dialog
  enum Input { BackButton, TitleButton, RightButton, Escape, Outside } input;
  bool seOff;
  bool ctrlInFade;  // Ctrl held as the fade-out starts
  uint8_t mode;     // AppMode once the dialog is gone
  double click;     // the click's length, 0 none
};

// The right button and Escape expect the same sound as the back button, while the title button has
// its own. With the effects off the expected length is 0, but the dialog must lead to the same
// place.
const ChoiceRow kChoices[] = {
    {"back button", ModeMessage, ChoiceRow::BackButton, false, false, ModeMessage, kBackSeconds},
    {"back button over a choice", ModeChoice, ChoiceRow::BackButton, false, false, ModeChoice, kBackSeconds},
    {"right button", ModeMessage, ChoiceRow::RightButton, false, false, ModeMessage, kBackSeconds},
    {"Escape", ModeMessage, ChoiceRow::Escape, false, false, ModeMessage, kBackSeconds},
    {"back with the effects off", ModeMessage, ChoiceRow::BackButton, true, false, ModeMessage, 0},
    {"back with Ctrl held", ModeMessage, ChoiceRow::BackButton, false, true, ModeMessage, kBackSeconds},
    {"title button", ModeMessage, ChoiceRow::TitleButton, false, false, ModeTitle, kSelectSeconds},
    {"title button with the effects off", ModeChoice, ChoiceRow::TitleButton, true, false, ModeTitle, 0},
    {"a click beside the buttons", ModeMessage, ChoiceRow::Outside, false, false, ModeMenuDialog, 0},
};

TEST(MenuDialog, BackFadesToTheStoryAndTheTitleButtonEndsTheGame) {
  for (Program p : kPrograms)
    for (const ChoiceRow& row : kChoices) {
      SCOPED_TRACE(std::string(NameOf(p)) + ": " + row.name);
      auto s = Start(p, With(Defaults(), {{kSeOffAt, uint8_t(row.seOff)}}));
      // The music is recorded in three places: the player, PlayingBgm and BgmName. All are filled
      // so that the end of the test can tell which of them each way out clears.
      ReplaceBgm(kMusic, false, 50, true);
      TheScenario->PlayingBgm = kMusic;
      std::snprintf(TheApp->BgmName, sizeof TheApp->BgmName, "%s", kMusic);
      TheScenario->AutoActive = row.from == ModeChoice;  // auto goes on in a choice
      OpenOverStory(*s, row.from, ModeMenuDialog);
      PastFadeIn(*s);
      // Drops a sound left from the opening, so that the length measured below belongs to this
      // choice alone.
      DeleteSe(1);

      const bool back = row.input != ChoiceRow::TitleButton && row.input != ChoiceRow::Outside;
      // The right button and Escape count as button 2, because the dialog shows the back button
      // pressed for them too. The value 1 for a click outside is never used, as that row ends
      // early.
      const int chosen = back ? 2 : 1;
      switch (row.input) {
        case ChoiceRow::BackButton:
        case ChoiceRow::TitleButton:
          s->Backend().MouseDown(Centre(kButtons[chosen - 1]).x, Centre(kButtons[chosen - 1]).y,
                                 platform::KeyLButton);
          break;
        case ChoiceRow::Outside:
          // Left of both buttons, which start at x 282.
          s->Backend().MouseDown(200, 250, platform::KeyLButton);
          break;
        case ChoiceRow::RightButton:
          s->Backend().MouseDown(100, 100, platform::KeyRButton);
          break;
        case ChoiceRow::Escape:
          s->PressKey(platform::KeyEscape);
          break;
      }
      s->Tick(1);
      EXPECT_NEAR(ClickLength(), row.click, 0.01);
      if (row.input == ChoiceRow::Outside) {
        s->Tick(5);
        EXPECT_EQ(DialogState(), MenuDialog::kInput);
        EXPECT_EQ(TheApp->AppMode, ModeMenuDialog);
        continue;
      }
      EXPECT_EQ(LookOf(chosen), kPressed);
      // Only the way back fades. The title button goes straight to the exit state, and the next
      // tick changes the mode.
      EXPECT_EQ(DialogState(), back ? MenuDialog::kFadeOut : MenuDialog::kExit);
      if (back) {
        // Pressed only after the fade-out has begun, so it tests cutting that fade and not the one
        // at the opening.
        if (row.ctrlInFade) s->PressKey(platform::KeyControl);
        s->Tick(1);
        if (!row.ctrlInFade) {
          EXPECT_EQ(DialogState(), MenuDialog::kFadeOut) << "a second's fade";
          s->AdvanceTime(1000);
          s->Tick(1);
        } else {
          EXPECT_EQ(TheMouse->Ctrl, 0) << "the Ctrl that cut it short is let go";
        }
        // This point lies inside the back button, so the story's full colour here shows that
        // button, panel and dimming are all gone before the mode changes.
        EXPECT_EQ(Shown(300, 280), kStoryColour);
      }
      s->Tick(1);
      EXPECT_EQ(TheApp->AppMode, row.mode);
      for (int slot : {10, 12, 13}) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
      EXPECT_NE(ScreenSnapshot, nullptr) << "the snapshot is the opener's";
      // Holds for the title as well: the dialog forgets the track's name there but leaves the
      // player running at its volume.
      EXPECT_EQ(VolumeOf(CurrentBgm.get()), Percent(50)) << "the music goes on";
      if (back) {
        EXPECT_EQ(Shown(300, 280), kStoryColour);
        EXPECT_EQ(TheScenario->AutoActive, row.from == ModeChoice);
        EXPECT_EQ(TheScenario->PlayingBgm, std::optional<std::string>(kMusic));
      } else {
        EXPECT_EQ(LookOf(1), kPressed) << "the title starts from the pressed button";
        // The row that starts from a choice had auto on, so the 0 there shows that it was switched
        // off.
        EXPECT_EQ(TheScenario->AutoActive, 0);
        EXPECT_FALSE(TheScenario->PlayingBgm.has_value());
        EXPECT_STREQ(TheApp->BgmName, "");
      }
    }
}

TEST(MenuDialog, TheButtonUnderThePointerLightsUpAndTheWheelWaitsForTheNextScreen) {
  auto s = Start(Program::First);
  OpenOverStory(*s, ModeMessage, ModeMenuDialog);
  PastFadeIn(*s);
  s->MoveMouse(Centre(kButtons[0]).x, Centre(kButtons[0]).y);
  s->Tick(1);
  EXPECT_EQ(LookOf(1), kHover);
  s->MoveMouse(Centre(kButtons[1]).x, Centre(kButtons[1]).y);
  s->Tick(1);
  EXPECT_EQ(LookOf(2), kHover);
  // Once lit, a button goes back to its normal cell and not to the bare panel, so LookOf gives
  // kNormal here and not kNoCell.
  EXPECT_EQ(LookOf(1), kNormal);
  s->MoveMouse(100, 100);
  s->Tick(1);
  EXPECT_EQ(LookOf(2), kNormal);
  s->Wheel(1);
  s->Tick(3);
  // The turn is still stored after three ticks, so the dialog neither acted on it nor cleared it.
  EXPECT_EQ(TheMouse->Wheel, 255);
  EXPECT_EQ(DialogState(), MenuDialog::kInput);
}

TEST(MenuDialog, WithoutAStoryPictureItShowsItsPanelOverBlackAndGoesBack) {
  // The script's set-mode opens it before any screen kept the story's picture.
  for (Program p : kPrograms) {
    SCOPED_TRACE(NameOf(p));
    auto s = Start(p);
    // The mode is entered directly below, without OpenOverStory, so nothing has kept a story
    // picture. This confirms it before the test relies on it.
    ASSERT_EQ(ScreenSnapshot, nullptr);
    s->EnterMode(ModeMenuDialog);
    PastFadeIn(*s);
    EXPECT_EQ(Shown(100, 100), 0u);
    EXPECT_EQ(Shown(252, 218), kPanel);
    s->Backend().MouseDown(100, 100, platform::KeyRButton);
    s->Tick(1);
    s->AdvanceTime(1000);
    s->Tick(1);
    // The fade-out runs its full second even with no story to fade to, and the mode changes one
    // tick later, as in the usual case.
    EXPECT_EQ(DialogState(), MenuDialog::kExit);
    s->Tick(1);
    EXPECT_EQ(TheApp->AppMode, TheApp->PreviousMode) << "back to the mode stored last";
    EXPECT_EQ(Shown(252, 218), kPanel) << "nothing to restore: the next mode draws the screen";
  }
}

}  // namespace
