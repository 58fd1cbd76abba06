// The configuration screen of both programs in a headless program: what each control
// shows, stores, saves and plays, and each exit by where the screen was opened from.
// Every cell of the button sheet has a colour of its own, so one pixel tells which cell
// a button shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DisplayMode.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"
#include "screens/ConfigScreen.h"
#include "tests/screens/OverStoryFixture.h"

namespace {

using namespace over_story;

// The buttons where the player aims at them; the second program's exits reach further left.
const Rect kButtons[14] = {{530, 142, 650, 172}, {651, 142, 770, 172}, {530, 227, 579, 257}, {580, 227, 626, 257},
                           {627, 227, 674, 257}, {675, 227, 721, 257}, {722, 227, 770, 257}, {530, 312, 650, 342},
                           {651, 312, 770, 342}, {530, 397, 650, 427}, {651, 397, 770, 427}, {650, 456, 772, 489},
                           {640, 490, 772, 530}, {715, 531, 772, 568}};
const int32_t kSecondExitLefts[3] = {642, 642, 716};
// Buttons count from 1, so b must be 1 to 14; 0 would index before the table. The second program
// replaces the left edge of 12, 13 and 14 and keeps their other edges: its button 12 is {642, 456,
// 772, 489}, where the first program's starts at 650.
Rect ButtonOf(Program p, int b) {
  Rect r = kButtons[b - 1];
  if (!First(p) && b >= 12) r.left = kSecondExitLefts[b - 12];
  return r;
}
// Sliders count from 1. The first seven stand 45 rows apart, so slider 7 is at 147 + 45 * 6 = 417;
// 8 and 9 don't follow that spacing.
int SliderTop(int slider) { return slider <= 7 ? 147 + 45 * (slider - 1) : slider == 8 ? 486 : 531; }

enum Look { kNormal = 0, kHover = 1, kSelected = 2, kNoCell = -1 };
// Added to a button's screen x to find its cell on the sheet, with y unchanged: button 1 at x 530
// has its cells at 2, 252 and 502. The shifts are 250 apart and the buttons together span 242
// columns, 530 to 772, so the looks don't overlap.
const int32_t kCellShift[3] = {-528, -278, -28};
// The look sets the high byte and the button the bits below it: button 2 selected is 0x600000 +
// 0x1000 + 0x11 = 0x601011. Button 14 adds just 0x7000, short of the 0x200000 between looks, so no
// two cells share a colour, and none equals the base, knob or digit colours.
uint32_t CellColour(int b, int look) { return 0x200000u * uint32_t(look + 1) + 0x000800u * uint32_t(b) + 0x11u; }
constexpr uint32_t kBase = 0x101820;
constexpr uint32_t kKnob = 0xE0E0E0;
uint32_t DigitColour(int d) { return 0x4000C0u + uint32_t(d); }

void WritePictures(Program p, const std::filesystem::path& folder) {
  const std::string system = SystemFolder(p);
  // The base shows every button in its normal look.
  Canvas base(800, 600);
  base.FillRect(0, 0, 800, 600, kBase);
  for (int b = 1; b <= 14; ++b) {
    const Rect r = ButtonOf(p, b);
    base.FillRect(r.left, r.top, r.right, r.bottom, CellColour(b, kNormal));
  }
  testing_support::WriteFile(folder / (system + ConfigScreen::kBasePicture), EncodeBmp(base.Pixels(), 24));
  Canvas sheet(800, 600);
  for (int b = 1; b <= 14; ++b)
    for (int look = 0; look < 3; ++look) {
      const Rect r = ButtonOf(p, b);
      sheet.FillRect(r.left + kCellShift[look], r.top, r.right + kCellShift[look], r.bottom, CellColour(b, look));
    }
  testing_support::WriteFile(folder / (system + ConfigScreen::kButtonPicture), EncodeBmp(sheet.Pixels(), 24));
  Canvas parts(140, 52);
  // Ten digits of 14 by 20 fill the 140 pixel width exactly; the knob, 30 by 32, goes below them.
  for (int d = 0; d < 10; ++d) parts.FillRect(14 * d, 0, 14 * d + 14, 20, DigitColour(d), 0xFF);
  parts.FillRect(0, 20, 30, 52, kKnob, 0xFF);
  testing_support::WriteFile(folder / (system + ConfigScreen::kPartsPicture), EncodeBmp(parts.Pixels(), 32));
}

std::unique_ptr<Session> Start(Program p, const ConfigFields& config) {
  return std::make_unique<Session>(GameValuesOf(p), Folder(p, config, [p](const std::filesystem::path& f) {
                                     WritePictures(p, f);
                                   }));
}

// The look button b shows on the screen, or kNoCell.
int LookOf(Program p, int b) {
  const Point c = Centre(ButtonOf(p, b));
  for (int look = 0; look < 3; ++look)
    if (Shown(c.x, c.y) == CellColour(b, look)) return look;
  return kNoCell;
}

// The value a slider shows, three places wide ("100", " 45", "  7").
std::string ValueShown(int slider) {
  std::string s;
  // The places are one digit's width apart and are sampled at their middle column. A place without
  // a digit colour stays a space, so the result also tells whether leading zeros are drawn: 7 has
  // to read as two spaces and a 7.
  for (int x : {450, 464, 478}) {
    char c = ' ';
    for (int d = 0; d < 10; ++d)
      if (Shown(x + 7, SliderTop(slider) + 14) == DigitColour(d)) c = char('0' + d);
    s += c;
  }
  return s;
}

// The knob's left edge on a slider's row, -1 when none shows.
int KnobX(int slider) {
  // Scanning from the left makes the first match the left edge. The range stops before the digits
  // at 450 and covers the places the tests expect, 179 to 408.
  for (int x = 150; x < 450; ++x)
    if (Shown(x, SliderTop(slider) + 16) == kKnob) return x;
  return -1;
}

int ConfigState() { return TheApp->Modes.ScreenState(ModeConfig); }

// Ctrl held for a frame cuts the fade-in short, with the screen whole.
void SkipFadeIn(Session& s) {
  s.PressKey(platform::KeyControl);
  s.Tick(1);
  s.ReleaseKey(platform::KeyControl);
  s.Tick(1);
  ASSERT_EQ(ConfigState(), ConfigScreen::kInput);
}

void Drag(Session& s, int slider, int x0, int x1) {
  // The press gets a frame of its own at x0 before the pointer moves, so the screen sees a grab
  // and then a move. The button is left down: the caller can read the slider while it is held and
  // must then send MouseUp itself.
  const int y = SliderTop(slider) + 16;
  s.Backend().MouseDown(x0, y, platform::KeyLButton);
  s.Tick(1);
  s.MoveMouse(x1, y);
  s.Tick(1);
}

const Program kPrograms[] = {Program::First, Program::Second};
const char* NameOf(Program p) { return First(p) ? "first program" : "second program"; }

TEST(ConfigScreen, OpensWithTheStoredChoicesKnobsAndValues) {
  // A hand-edited file: the speed and one volume out of range come back within it.
  const ConfigFields file{{kFullScreenAt, 1}, {kSpeedAt, 9},       {kSkipModeAt, 0},   {kMusicAt, 100},
                          {kEffectsAt, 0},    {kVoicesAt + 0, 50}, {kVoicesAt + 1, 7}, {kVoicesAt + 2, 45},
                          {kVoicesAt + 3, 100}, {kVoicesAt + 4, 250}, {kVoicesAt + 5, 0}, {kVoicesAt + 6, 99}};
  struct Slider {
    int value;
    const char* shown;
  };
  // In slider order, unlike the list above: 1 to 7 are the voices, 8 is the music and 9 the
  // effects. The fifth was stored as 250 and is expected at 100.
  const Slider sliders[9] = {{50, " 50"}, {7, "  7"},   {45, " 45"},  {100, "100"}, {100, "100"},
                             {0, "  0"},  {99, " 99"}, {100, "100"}, {0, "  0"}};
  for (Program p : kPrograms) {
    SCOPED_TRACE(NameOf(p));
    auto s = Start(p, file);
    TheScenario->AutoActive = 1;  // auto mode runs in the choice the screen opens over
    OpenOverStory(*s, ModeChoice, ModeConfig);
    SkipFadeIn(*s);
    EXPECT_EQ(LookOf(p, 2), kSelected);
    EXPECT_EQ(LookOf(p, 1), kNormal);
    for (int b = 3; b <= 6; ++b) EXPECT_EQ(LookOf(p, b), kNormal) << b;
    EXPECT_EQ(LookOf(p, 7), kSelected) << "a speed above the last is the fastest";
    EXPECT_EQ(LookOf(p, 9), kSelected) << "skip mode 0 passes read messages only";
    EXPECT_EQ(LookOf(p, 8), kNormal);
    EXPECT_EQ(LookOf(p, 10), kSelected) << "auto is on";
    EXPECT_EQ(LookOf(p, 11), kNormal);
    for (int b = 12; b <= 14; ++b) EXPECT_EQ(LookOf(p, b), kNormal) << b;
    for (int i = 0; i < 9; ++i) {
      SCOPED_TRACE("slider " + std::to_string(i + 1));
      EXPECT_EQ(ValueShown(i + 1), sliders[i].shown);
      // The integer division drops the fraction: 45 * 228 / 100 is 102, which puts the knob at
      // 281, and a value of 100 puts it at 407.
      EXPECT_EQ(KnobX(i + 1), sliders[i].value * 228 / 100 + 179);
    }
    EXPECT_EQ(Shown(100, 100), kBase);
  }
}

// One control: the setting before, the player's input, the setting after, what the file
// then holds and what plays.
struct ControlRow {
  const char* name;
  ConfigFields before;  // over the defaults
  uint8_t autoBefore;
  enum Kind { Click, Drag, AltEnter } kind;
  int target;  // the button clicked, or the slider dragged
  int x0, x1;  // a drag: pressed at x0, moved to x1 on the slider's row
  // With -1 the after field isn't compared, and the saved file must stay the same byte for byte.
  int offset;  // the one byte of the file that changes, -1 none
  uint8_t after;
  // Read from the scenario, because auto mode isn't part of the saved file: the two auto rows
  // change it with offset -1.
  uint8_t autoAfter;  // auto mode once the screen is left
  int switches;       // display switches the input makes
  std::vector<int> selected, normal;
  // Taken from the sounds themselves, not from the configuration, so a row can show a setting that
  // changes without touching a sound: the first voice is stored as 40 while the playing voice
  // stays at 50.
  int music, voice, se0, se1, se2;  // the volumes then playing, percent
  const char* shown;                // a drag: the value shown
  int knob;                         // a drag: the knob's left edge
};

// While dragged on its slider, the knob's left edge is the pointer's x less 15, half the knob's
// width, wherever the press was: 285 gives 270 and 194 gives 179. The far right gives 423 - 15 =
// 408, one more than the 407 at which a stored 100 opens. In the last row the pointer ends at 500,
// off the slider, so the value 40 and the edge 270 from the press at 285 remain.
const ControlRow kControls[] = {
    {"window to full screen", {{kFullScreenAt, 0}}, 0, ControlRow::Click, 2, 0, 0, kFullScreenAt, 1, 0, 1, {2}, {1},
     50, 50, 50, 50, 50, nullptr, 0},
    {"full screen chosen again", {{kFullScreenAt, 1}}, 0, ControlRow::Click, 2, 0, 0, -1, 1, 0, 0, {2}, {1},
     50, 50, 50, 50, 50, nullptr, 0},
    {"full screen to window", {{kFullScreenAt, 1}}, 0, ControlRow::Click, 1, 0, 0, kFullScreenAt, 0, 0, 1, {1}, {2},
     50, 50, 50, 50, 50, nullptr, 0},
    {"Alt+Enter on the screen", {{kFullScreenAt, 0}}, 0, ControlRow::AltEnter, 0, 0, 0, kFullScreenAt, 1, 0, 1, {2},
     {1}, 50, 50, 50, 50, 50, nullptr, 0},
    {"fastest text", {}, 0, ControlRow::Click, 7, 0, 0, kSpeedAt, 4, 0, 0, {7}, {3, 4, 5, 6}, 50, 50, 50, 50, 50,
     nullptr, 0},
    {"slowest text", {{kSpeedAt, 4}}, 0, ControlRow::Click, 3, 0, 0, kSpeedAt, 0, 0, 0, {3}, {4, 5, 6, 7}, 50, 50, 50,
     50, 50, nullptr, 0},
    {"skip every message", {{kSkipModeAt, 0}}, 0, ControlRow::Click, 8, 0, 0, kSkipModeAt, 1, 0, 0, {8}, {9}, 50, 50,
     50, 50, 50, nullptr, 0},
    {"skip read messages only", {{kSkipModeAt, 1}}, 0, ControlRow::Click, 9, 0, 0, kSkipModeAt, 0, 0, 0, {9}, {8}, 50,
     50, 50, 50, 50, nullptr, 0},
    {"auto on", {}, 0, ControlRow::Click, 10, 0, 0, -1, 0, 1, 0, {10}, {11}, 50, 50, 50, 50, 50, nullptr, 0},
    {"auto off", {}, 1, ControlRow::Click, 11, 0, 0, -1, 0, 0, 0, {11}, {10}, 50, 50, 50, 50, 50, nullptr, 0},
    {"first voice: a playing voice keeps its volume", {}, 0, ControlRow::Drag, 1, 250, 285, kVoicesAt, 40, 0, 0, {},
     {}, 50, 50, 50, 50, 50, " 40", 270},
    {"seventh voice to the far right", {}, 0, ControlRow::Drag, 7, 300, 423, kVoicesAt + 6, 100, 0, 0, {}, {}, 50, 50,
     50, 50, 50, "100", 408},
    {"music follows the knob to the left edge", {}, 0, ControlRow::Drag, 8, 300, 194, kMusicAt, 0, 0, 0, {}, {}, 0,
     50, 50, 50, 50, "  0", 179},
    {"effects on channels 0 and 1 follow", {}, 0, ControlRow::Drag, 9, 250, 330, kEffectsAt, 59, 0, 0, {}, {}, 50,
     50, 59, 59, 50, " 59", 315},
    {"dragged off the slider keeps the last value", {}, 0, ControlRow::Drag, 8, 285, 500, kMusicAt, 40, 0, 0, {}, {},
     40, 50, 50, 50, 50, " 40", 270},
};

// A fresh session for each row keeps one row's changes from the next. The sounds start before the
// screen opens, so a new volume can be read from them at once. The order of the checks matters:
// settings in memory, looks and volumes first, then the file still unchanged, and last the exit
// that saves.
TEST(ConfigScreen, EachControlStoresSavesAndPlays) {
  for (Program p : kPrograms)
    for (const ControlRow& row : kControls) {
      SCOPED_TRACE(std::string(NameOf(p)) + ": " + row.name);
      auto s = Start(p, With(Defaults(), row.before));
      ASSERT_TRUE(s->Started());
      PlayStorySounds();
      TheScenario->AutoActive = row.autoBefore;
      OpenOverStory(*s, ModeChoice, ModeConfig);
      SkipFadeIn(*s);
      const std::vector<uint8_t> file = Saved(*s, p);
      // Counted from here because a start in full screen may already have made a switch, and the
      // row is about those its own input makes.
      const int switches = s->Backend().FullScreenSwitches();

      switch (row.kind) {
        case ControlRow::Click:
          ClickOn(*s, ButtonOf(p, row.target));
          break;
        case ControlRow::AltEnter:
          s->AltEnter();
          s->Tick(1);
          break;
        case ControlRow::Drag:
          Drag(*s, row.target, row.x0, row.x1);
          // Checked while the button is still down, so the value and the knob have to follow the
          // drag without waiting for the release.
          EXPECT_EQ(ValueShown(row.target), row.shown);
          EXPECT_EQ(KnobX(row.target), row.knob);
          s->Backend().MouseUp(row.x1, SliderTop(row.target) + 16, platform::KeyLButton);
          s->Tick(1);
          break;
      }
      if (row.offset >= 0) {
        EXPECT_EQ(ConfigData->FileImage()[size_t(row.offset)], row.after);
      }
      EXPECT_EQ(s->Backend().FullScreenSwitches() - switches, row.switches);
      EXPECT_EQ(s->Backend().FullScreen(), ConfigData->FullScreen == 1);
      for (int b : row.selected) EXPECT_EQ(LookOf(p, b), kSelected) << b;
      for (int b : row.normal) EXPECT_EQ(LookOf(p, b), kNormal) << b;
      EXPECT_EQ(VolumeOf(CurrentBgm.get()), Percent(row.music));
      EXPECT_EQ(VolumeOf(CurrentVoice.get()), Percent(row.voice));
      EXPECT_EQ(VolumeOf(SeChannel[0].get()), Percent(row.se0));
      EXPECT_EQ(VolumeOf(SeChannel[1].get()), Percent(row.se1));
      EXPECT_EQ(VolumeOf(SeChannel[2].get()), Percent(row.se2));
      EXPECT_EQ(Saved(*s, p), file) << "nothing is saved before the screen is left";

      RightClick(*s);
      EXPECT_EQ(TheApp->AppMode, ModeChoice);
      EXPECT_EQ(TheScenario->AutoActive, row.autoAfter);
      // The whole file is compared, so a control that also altered some other setting fails here.
      std::vector<uint8_t> expected = file;
      if (row.offset >= 0) expected[size_t(row.offset)] = row.after;
      EXPECT_EQ(Saved(*s, p), expected);
    }
}

// Leaving: where the screen was opened from decides where it goes.
struct ExitRow {
  const char* name;
  uint8_t from;        // the story's mode, or the title
  uint8_t openedFrom;  // opened from the title: 0, or 1 once a game was started from it
  // The values of the two buttons are their numbers for ButtonOf. RightButton is 0, which is no
  // button, so the test has to branch on it before it calls ButtonOf.
  enum Exit { TitleButton = 12, BackButton = 14, RightButton = 0 } exit;
  uint8_t mode;        // AppMode after
  bool storyShown;     // the story's picture back on the screen
  bool endsGame;       // auto off and the playing music forgotten
  // TheScenario->OpenedFrom after leaving: the title button resets it to 0 whatever it was, and
  // the other two exits keep it.
  uint8_t openedAfter;
};

// Pressing the title button ends the game just when the screen was opened over the story. Opened
// from the title after a new game, it resets the origin from 1 to 0 but leaves auto mode and the
// music's name alone.
const ExitRow kExits[] = {
    {"title button from the title", ModeTitle, 0, ExitRow::TitleButton, ModeTitle, false, false, 0},
    {"back button from the title", ModeTitle, 0, ExitRow::BackButton, ModeTitle, false, false, 0},
    {"right button from the title", ModeTitle, 0, ExitRow::RightButton, ModeTitle, false, false, 0},
    {"back button after a new game", ModeTitle, 1, ExitRow::BackButton, ModeTitle, false, false, 1},
    {"title button after a new game", ModeTitle, 1, ExitRow::TitleButton, ModeTitle, false, false, 0},
    {"title button from the message", ModeMessage, 2, ExitRow::TitleButton, ModeTitle, false, true, 0},
    {"back button from the message", ModeMessage, 2, ExitRow::BackButton, ModeMessage, true, false, 2},
    {"right button from the message", ModeMessage, 2, ExitRow::RightButton, ModeMessage, true, false, 2},
    {"title button from a choice", ModeChoice, 2, ExitRow::TitleButton, ModeTitle, false, true, 0},
    {"back button from a choice", ModeChoice, 2, ExitRow::BackButton, ModeChoice, true, false, 2},
};

TEST(ConfigScreen, EachExitGoesWhereTheScreenWasOpenedFrom) {
  for (Program p : kPrograms)
    for (const ExitRow& row : kExits) {
      SCOPED_TRACE(std::string(NameOf(p)) + ": " + row.name);
      auto s = Start(p, Defaults());
      PlayStorySounds();
      // Both records of the music are filled by hand, so the checks can tell an exit that clears
      // them from one that keeps them. The sound itself has to play on at 50 in either case.
      TheScenario->PlayingBgm = kMusic;
      std::snprintf(TheApp->BgmName, sizeof TheApp->BgmName, "%s", kMusic);
      if (row.from == ModeTitle) {
        // The title's configuration item stores the mode, marking where it was.
        TheScenario->OpenedFrom = row.openedFrom;
        s->EnterMode(ModeConfig);
      } else {
        OpenOverStory(*s, row.from, ModeConfig);
      }
      SkipFadeIn(*s);
      ClickOn(*s, ButtonOf(p, 10));  // auto on when leaving
      ClickOn(*s, ButtonOf(p, 3));   // the slowest text, saved when leaving
      EXPECT_EQ(Saved(*s, p)[kSpeedAt], 2);

      if (row.exit == ExitRow::RightButton) {
        RightClick(*s);
      } else {
        ClickOn(*s, ButtonOf(p, row.exit));
      }
      EXPECT_EQ(TheApp->AppMode, row.mode);
      EXPECT_EQ(Saved(*s, p)[kSpeedAt], 0);
      EXPECT_NEAR(ClickLength(), kBackSeconds, 0.01) << "the back click";
      EXPECT_EQ(TheScenario->AutoActive, row.endsGame ? 0 : 1);
      EXPECT_EQ(TheScenario->PlayingBgm.has_value(), !row.endsGame);
      EXPECT_EQ(std::string(TheApp->BgmName).empty(), row.endsGame);
      EXPECT_EQ(VolumeOf(CurrentBgm.get()), Percent(50)) << "the music goes on";
      EXPECT_EQ(TheScenario->OpenedFrom, row.openedAfter);
      if (row.storyShown) {
        EXPECT_EQ(Shown(100, 100), kStoryColour);
      } else if (row.exit != ExitRow::RightButton) {
        EXPECT_EQ(LookOf(p, row.exit), kSelected) << "the next screen starts from the pressed exit";
      } else {
        EXPECT_EQ(LookOf(p, ExitRow::BackButton), kNormal) << "the right button presses nothing";
      }
      for (int slot = 20; slot <= 23; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
      EXPECT_NE(FrameAt(24), nullptr) << "the parts sheet stays for the slot's next user";
    }
}

TEST(ConfigScreen, QuitAsksAndEndsTheProgramAfterSaving) {
  for (Program p : kPrograms) {
    SCOPED_TRACE(NameOf(p));
    auto s = Start(p, Defaults());
    PlayStorySounds();
    OpenOverStory(*s, ModeMessage, ModeConfig);
    SkipFadeIn(*s);
    ClickOn(*s, ButtonOf(p, 4));  // speed 1
    // The answer has to be queued before the click, since the box opens and is answered within the
    // click's frames.
    s->Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
    ClickOn(*s, ButtonOf(p, 13));
    ASSERT_EQ(s->Boxes().size(), 1u);
    EXPECT_EQ(s->Boxes()[0].caption, First(p) ? "Vellmora" : "Orvandel");
    EXPECT_EQ(ConfigState(), ConfigScreen::kInput) << "Cancel changes nothing";
    EXPECT_FALSE(CurrentBgm->IsFadingOut());
    EXPECT_EQ(Saved(*s, p)[kSpeedAt], 2);

    s->Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
    // The press is sent by hand so that the test can look after a single frame: the button is lit
    // and the music has begun to fade, but the program still runs. The next frame ends it.
    s->Backend().MouseDown(Centre(ButtonOf(p, 13)).x, Centre(ButtonOf(p, 13)).y, platform::KeyLButton);
    s->Tick(1);
    EXPECT_EQ(LookOf(p, 13), kSelected);
    EXPECT_TRUE(CurrentBgm->IsFadingOut());
    EXPECT_TRUE(s->Running());
    s->Tick(1);
    EXPECT_FALSE(s->Running());
    EXPECT_EQ(testing_support::ReadFile(s->SavePath(ConfigName(p)))[kSpeedAt], 1);
  }
}

TEST(ConfigScreen, TheFadeInEndsAtOnceOnCtrlTheEffectSkipOrAClickWhichIsUsedUp) {
  enum Skip { None, Ctrl, EffectSkip, Click };
  for (Skip skip : {None, Ctrl, EffectSkip, Click}) {
    SCOPED_TRACE(int(skip));
    const Program p = Program::First;
    auto s = Start(p, With(Defaults(), {{kEffectSkipAt, uint8_t(skip == EffectSkip)}}));
    OpenOverStory(*s, ModeMessage, ModeConfig);
    const Point full = Centre(ButtonOf(p, 2));
    if (skip == Ctrl) s->PressKey(platform::KeyControl);
    if (skip == Click) s->Backend().MouseDown(full.x, full.y, platform::KeyLButton);
    s->Tick(1);
    // With nothing to skip it, one frame leaves the fade running, and a single further frame after
    // 1000 ms ends it, so the fade goes by elapsed time and not by a count of frames.
    if (skip == None) {
      EXPECT_EQ(ConfigState(), ConfigScreen::kFadeIn);
      // The window in the background for a second: the next frame is past the fade's end.
      s->AdvanceTime(1000);
      s->Tick(1);
      EXPECT_EQ(ConfigState(), ConfigScreen::kInput) << "after a second";
      EXPECT_EQ(Shown(100, 100), kBase) << "the screen shows whole";
      continue;
    }
    EXPECT_EQ(ConfigState(), ConfigScreen::kInput);
    EXPECT_EQ(Shown(100, 100), kBase);
    EXPECT_EQ(LookOf(p, 1), kSelected);
    // In the Ctrl case the key hasn't been released yet, so 0 means that the screen has used up
    // the press.
    EXPECT_EQ(TheMouse->Ctrl, 0);
    s->Tick(1);  // the click, still held, presses nothing
    // The press was aimed at button 2, full screen; had it passed through the fade-in, this would
    // be 1 and the backend would have counted a switch.
    EXPECT_EQ(ConfigData->FullScreen, 0);
    EXPECT_EQ(s->Backend().FullScreenSwitches(), 0);
  }
}

TEST(ConfigScreen, OnlyTheExitsLightUpUnderThePointer) {
  for (Program p : kPrograms) {
    SCOPED_TRACE(NameOf(p));
    auto s = Start(p, Defaults());
    OpenOverStory(*s, ModeMessage, ModeConfig);
    SkipFadeIn(*s);
    // One button from each group of settings. Such a button may be the chosen one and show as
    // selected, so the check rules out the hover look and doesn't ask for the normal one.
    for (int b : {1, 5, 9, 11}) {
      s->MoveMouse(Centre(ButtonOf(p, b)).x, Centre(ButtonOf(p, b)).y);
      s->Tick(1);
      EXPECT_NE(LookOf(p, b), kHover) << b;
    }
    for (int b : {12, 13, 14}) {
      s->MoveMouse(Centre(ButtonOf(p, b)).x, Centre(ButtonOf(p, b)).y);
      s->Tick(1);
      EXPECT_EQ(LookOf(p, b), kHover) << b;
    }
    s->MoveMouse(100, 100);
    s->Tick(1);
    EXPECT_EQ(LookOf(p, 14), kNormal);
    // Only the second program's title button reaches x 645.
    s->MoveMouse(645, 470);
    s->Tick(1);
    // Button 12 starts at 642 in the second program and at 650 in the first, so 645 lies between
    // the two edges, while row 470 is within the button's height in both.
    EXPECT_EQ(LookOf(p, 12), First(p) ? kNormal : kHover);
  }
}

}  // namespace
