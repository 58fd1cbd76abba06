// The title screen of both programs in a headless program: what entering it wipes, the
// music it keeps or starts, its intro, the items under the pointer, the keys and the
// wheel, and where each item leads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/support/Session.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleSounds.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

constexpr uint32_t kFirstColour = 0x203040;
constexpr uint32_t kMiddleColour = 0x405060;
constexpr uint32_t kTitleColour = 0x607080;
constexpr uint32_t kQuitPressedColour = 0xABCDEF;
constexpr uint32_t kKeyGreen = 0x00FF00;

// Every cell of the strip has a colour of its own, so one pixel tells which was drawn.
uint32_t CellColour(int item, int column) { return uint32_t(item * 40) << 16 | uint32_t(column * 60 + 30) << 8 | 0x80; }
enum Column { kNormal = 0, kHover = 1, kPressed = 2 };

std::vector<uint8_t> SolidBmp(int w, int h, uint32_t rgb) {
  Canvas c(w, h);
  c.FillRect(0, 0, w, h, rgb);
  return EncodeBmp(c.Pixels(), 24);
}

std::vector<uint8_t> StripBmp(const TitleLayout& layout) {
  Canvas c(660, 250);
  c.FillRect(0, 0, 660, 250, kKeyGreen);
  for (int k = 1; k <= kTitleItemCount; ++k)
    for (int column = 0; column < 3; ++column) {
      const Rect& r = layout.ItemRects[k - 1];
      const int h = column == kHover && layout.HoverHeight ? layout.HoverHeight : r.bottom - r.top;
      const int x = layout.CellWidth * column, y = layout.ItemSourceY[k - 1];
      c.FillRect(x, y, x + layout.CellWidth, y + h, CellColour(k, column));
    }
  c.FillRect(kTitleQuitPressed.left, kTitleQuitPressed.top, kTitleQuitPressed.right, kTitleQuitPressed.bottom,
             kQuitPressedColour);
  return EncodeBmp(c.Pixels(), 24);
}

struct World {
  Program program = Program::First;
  bool bgmOff = false;
  bool seOff = false;
  uint8_t unlock20 = 0;  // the unlock flag of scene 20
  bool probes = false;   // stand-ins for the screens the items lead to
};

// Stand-in for a screen not built yet: it only counts its frames.
struct ProbeScreen {
  uint8_t State = 0;
  uint32_t Start = 0;
  int Frames = 0;
  void Tick(WindowHandle) { ++Frames; }
};
std::unique_ptr<ProbeScreen> TheLoadProbe, TheConfigProbe, TheExtrasProbe, TheStartMenuProbe;

const std::vector<uint8_t> kStartScript = {0xFE, 0xFD, 0xFC, 0xFF};

SessionOptions TitleOptions(const World& w) {
  SessionOptions options;
  options.BeforeStart = [w](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    const bool first = w.program == Program::First;
    const std::string system = first ? "system/" : "system2/";
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
      testing_support::WriteFile(folder / name, bytes);
    };
    write(system + TitleScreen::kFirstPicture, SolidBmp(800, 600, kFirstColour));
    write(system + TitleScreen::kMiddlePicture, SolidBmp(800, 600, kMiddleColour));
    write(system + TitleScreen::kTitlePicture, SolidBmp(800, 600, kTitleColour));
    write(system + TitleScreen::kStripPicture, StripBmp(TitleLayoutOf(w.program)));
    write(std::string(first ? "bgm" : "bgm2") + "/m02.ogg", MakeTitleMusic(1.0));
    write(std::string(first ? "se" : "se2") + "/se075.ogg", MakeSelectClick());
    write(std::string(first ? "script" : "script2") + "/start.s", kStartScript);
    if (!first) {
      Canvas mask(800, 600);
      for (int x = 0; x < 800; ++x) mask.FillRect(x, 0, x + 1, 600, uint32_t(x * 255 / 799) * 0x010101);
      write("bmp2/mask06.bmp", EncodeBmp(mask.Pixels(), 24));
    }
    std::vector<uint8_t> config(first ? 61460 : 60798, 0);
    config[1] = 2;
    config[4] = config[5] = 50;
    config[19] = w.bgmOff;
    config[20] = w.seOff;
    config[326 + 20] = w.unlock20;
    write(std::string("save/") + (first ? "Config.dat" : "Config2.dat"), config);
  };
  if (w.probes)
    options.RegisterModes = [](ModeTable& t) {
      t.RegisterScreen(ModeLoad, TheLoadProbe);
      t.RegisterScreen(ModeConfig, TheConfigProbe);
      t.RegisterScreen(ModeOmakeMenu, TheExtrasProbe);
      t.RegisterScreen(ModeStartMenu, TheStartMenuProbe);
    };
  return options;
}

int TitleState() { return TheApp->Modes.ScreenState(ModeTitle); }
uint32_t Shown(int x, int y) { return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
const TitleLayout& Layout() { return TitleLayoutOf(TheScenarioValues().Id); }
Rect ItemRect(int item) { return Layout().ItemRects[item - 1]; }
// A point well inside the item, away from the cursor's own placement.
std::pair<int, int> Inside(int item) { return {ItemRect(item).left + 3, ItemRect(item).top + 3}; }
uint32_t ShownAt(int item) { return Shown(Inside(item).first, Inside(item).second); }

// The title entered as from another mode, and passed to its input step with Ctrl held
// through the intro (let go before the step).
void ReachInput(Session& s) {
  s.EnterMode(ModeTitle);
  s.PressKey(platform::KeyControl);
  ASSERT_TRUE(s.TickUntil([] { return TitleState() == TitleScreen::kInput; }, 10));
  s.ReleaseKey(platform::KeyControl);
  s.Tick(1);
}

// A click as a player gives it: the button is down during one frame.
void ClickAt(Session& s, int x, int y) {
  s.Backend().MouseDown(x, y, platform::KeyLButton);
  s.Tick(1);
  s.Backend().MouseUp(x, y, platform::KeyLButton);
  s.Tick(1);
}
void ClickItem(Session& s, int item) { ClickAt(s, Inside(item).first, Inside(item).second); }

// Ticks until the title has left (its exit step stored another mode, or the program ended).
bool RunToExit(Session& s) {
  return s.TickUntil([&] { return !s.Running() || TheApp->AppMode != ModeTitle; }, 1000);
}

TEST(TitleScreen, EnteringSavesTheConfigurationAndWipesTheLastGame) {
  Session s(GameValuesOf(Program::First), TitleOptions({}));
  App& app = *TheApp;
  Scenario& story = *TheScenario;
  // What a game left behind.
  story.DayNumber = 3;
  story.SpeakerName = "x";
  story.ReplayMode = 1;
  app.BacklogCount = 7;
  std::strcpy(app.Backlog[BacklogText][6], "text");
  std::strcpy(app.Backlog[BacklogVoice][255], "v.ogg");
  std::strcpy(app.FrameNames[9], "bg.bmp");
  std::strcpy(app.ScriptName, "a.s");
  std::strcpy(app.LoopSeName, "rain.ogg");
  story.ScriptVars[127] = 5;
  app.CharX[9] = 400;
  app.CharShown[0] = 1;
  app.CharFace[5] = 2;
  ReplaceSe(2, "se075.ogg", false, 50, true);
  ReplaceSe(1, "se075.ogg", false, 50, false);
  story.RoutePoints[11] = 4;
  story.RouteMark = 1;
  story.SkipActive = 1;
  story.AutoActive = 1;
  ConfigData->MessageSpeed = 4;
  const std::filesystem::path config = s.SavePath("Config.dat");
  std::filesystem::remove(config);

  s.EnterMode(ModeTitle);
  EXPECT_EQ(TitleState(), TitleScreen::kFirstFade);
  ASSERT_TRUE(std::filesystem::exists(config));
  EXPECT_EQ(testing_support::ReadFile(config)[1], 4);
  EXPECT_EQ(story.DayNumber, 255);
  EXPECT_FALSE(story.SpeakerName);
  EXPECT_EQ(story.ReplayMode, 0);
  EXPECT_EQ(app.BacklogCount, 0);
  EXPECT_EQ(app.Backlog[BacklogText][6][0], 0);
  EXPECT_EQ(app.Backlog[BacklogVoice][255][0], 0);
  EXPECT_EQ(app.FrameNames[9][0], 0);
  EXPECT_EQ(app.ScriptName[0], 0);
  EXPECT_EQ(app.LoopSeName[0], 0);
  EXPECT_EQ(story.ScriptVars[127], 0);
  EXPECT_EQ(app.CharX[9], 0);
  EXPECT_EQ(app.CharShown[0], 0);
  EXPECT_EQ(app.CharFace[5], 0);
  EXPECT_EQ(SeChannel[2], nullptr) << "the looping effect stops";
  EXPECT_NE(SeChannel[1], nullptr) << "a click still sounding goes on";
  EXPECT_EQ(story.RoutePoints[11], 0);
  EXPECT_EQ(story.RouteMark, 0);
  EXPECT_EQ(story.SkipActive, 0);
  EXPECT_EQ(story.AutoActive, 1) << "auto mode is the screens' to end";
  EXPECT_EQ(app.DirtyRect.right, 800);
  EXPECT_EQ(app.DirtyRect.bottom, 600);
}

TEST(TitleScreen, SameNameMusicGoesOnAndAnyOtherGivesWayToTheTitleMusic) {
  struct Case {
    const char* playing;  // nullptr: no music recorded
    const char* bgmName;
    bool bgmOff;
    bool kept;
  };
  const Case cases[] = {
      {"M02.OGG", "m02.ogg", false, true},     // any letter case
      {"Story.ogg", "STORY.OGG", false, true},  // whatever it is
      {"story.ogg", "m02.ogg", false, false},
      {nullptr, "m02.ogg", false, false},       // nothing recorded: always restarts
      {"", "", false, true},                    // an empty name is still a name
      {"story.ogg", "other.ogg", true, false},  // switched off: silent, yet the names are set
  };
  for (Program program : {Program::First, Program::Second})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.playing ? c.playing : "(none)") + " / " + c.bgmName +
                   (c.bgmOff ? " off" : "") + (program == Program::First ? " first" : " second"));
      Session s(GameValuesOf(program), TitleOptions({program, c.bgmOff}));
      // What a story's music command leaves: a player, its name and the recorded name.
      ReplaceBgm("m02.ogg", false, 50, true);
      BgmSound* before = CurrentBgm.get();
      if (c.playing) TheScenario->PlayingBgm = std::string(c.playing);
      std::strcpy(TheApp->BgmName, c.bgmName);

      s.EnterMode(ModeTitle);
      if (c.kept) {
        EXPECT_EQ(CurrentBgm.get(), before);
        EXPECT_EQ(*TheScenario->PlayingBgm, c.playing);
        EXPECT_STREQ(TheApp->BgmName, c.bgmName);
        continue;
      }
      if (c.bgmOff) {
        EXPECT_EQ(CurrentBgm, nullptr);
      } else {
        ASSERT_NE(CurrentBgm, nullptr);
        EXPECT_NE(CurrentBgm.get(), before);
        EXPECT_TRUE(CurrentBgm->Source()->IsOpen());
        ASSERT_NE(CurrentBgm->Buffer(), nullptr);
        EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
      }
      ASSERT_TRUE(TheScenario->PlayingBgm);
      EXPECT_EQ(*TheScenario->PlayingBgm, "m02.ogg");
      EXPECT_STREQ(TheApp->BgmName, "m02.ogg");
      EXPECT_EQ(TheApp->BgmName[127], 0);
    }
}

// The intro's four fades: pictures, times, what ends them early; in the second program
// the strip comes in by a wipe through its mask.
TEST(TitleScreen, IntroFadesThroughItsPicturesAtTheirTimes) {
  struct Row {
    uint8_t state;
    uint32_t last;  // the last elapsed time at which the fade still runs
    bool click;     // a click ends it
    uint8_t next;
    uint32_t shown; // the back buffer after it
  };
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    const bool second = program == Program::Second;
    const Row rows[] = {
        {TitleScreen::kFirstFade, 999, false, TitleScreen::kSecondFade, kFirstColour},
        {TitleScreen::kSecondFade, 999, true, TitleScreen::kRevealFade, kMiddleColour},
        {TitleScreen::kRevealFade, second ? 749u : 499u, true, TitleScreen::kStripFade, kTitleColour},
        {TitleScreen::kStripFade, 499, true, TitleScreen::kInput, kTitleColour},
    };
    Session s(GameValuesOf(program), TitleOptions({program}));
    s.EnterMode(ModeTitle);
    for (const Row& row : rows) {
      SCOPED_TRACE(int(row.state));
      ASSERT_EQ(TitleState(), row.state);
      ASSERT_TRUE(s.EnterScreenState(row.state, 100));
      // A click in the first fade is neither taken nor does it end the fade.
      s.Backend().MouseDown(10, 10, platform::KeyLButton);
      s.Tick(1);
      s.Backend().MouseUp(10, 10, platform::KeyLButton);
      if (row.click) {
        ASSERT_EQ(TitleState(), row.next);
        EXPECT_EQ(TheMouse->Left, 0) << "the click that ended it is used up";
      } else {
        ASSERT_EQ(TitleState(), row.state);
        EXPECT_EQ(TheMouse->Left, 1);
        ASSERT_TRUE(s.EnterScreenState(row.state, row.last));
        s.Tick(1);
        ASSERT_EQ(TitleState(), row.state);
        ASSERT_TRUE(s.EnterScreenState(row.state, row.last + 1));
        s.Tick(1);
        ASSERT_EQ(TitleState(), row.next);
      }
      s.Tick(0);
      EXPECT_EQ(Shown(5, 5), row.shown);
      if (row.state == TitleScreen::kSecondFade) {
        EXPECT_EQ(RuleImage != nullptr, second) << "the second program's wipe has its mask";
      }
      if (row.state == TitleScreen::kRevealFade) {
        EXPECT_EQ(RuleImage, nullptr);
        EXPECT_EQ(FrameAt(3), nullptr);
        EXPECT_EQ(FrameAt(4), nullptr);
      }
    }
    // The strip's normal column is in, and from now on only the strip area is repainted.
    for (int k = 1; k <= kTitleItemCount; ++k) EXPECT_EQ(ShownAt(k), CellColour(k, kNormal)) << k;
    const Rect dirty = TheApp->DirtyRect;
    const Rect expected = Layout().StripArea;
    EXPECT_EQ(std::tie(dirty.left, dirty.top, dirty.right, dirty.bottom),
              std::tie(expected.left, expected.top, expected.right, expected.bottom));
    EXPECT_EQ(expected.bottom, second ? 569 : 510);
  }
}

TEST(TitleScreen, ThePointerHighlightsTheItemUnderItAndLeavingClearsIt) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    Session s(GameValuesOf(program), TitleOptions({program}));
    ReachInput(s);
    s.MoveMouse(Inside(3).first, Inside(3).second);
    s.Tick(1);
    EXPECT_EQ(TheTitleScreen->HotItem, 3);
    EXPECT_EQ(ShownAt(3), CellColour(3, kHover));
    s.MoveMouse(Inside(4).first, Inside(4).second);
    s.Tick(1);
    EXPECT_EQ(ShownAt(4), CellColour(4, kHover));
    EXPECT_EQ(ShownAt(3), CellColour(3, kNormal));
    // The hover cell of the second program is one row taller than its item: it fills
    // the row between two items.
    if (program == Program::Second) {
      EXPECT_EQ(Shown(700, ItemRect(4).bottom), CellColour(4, kHover));
    }
    s.MoveMouse(100, 100);
    s.Tick(1);
    EXPECT_EQ(TheTitleScreen->HotItem, 0);
    EXPECT_EQ(ShownAt(4), CellColour(4, kNormal));
    // A click on no item does nothing.
    ClickAt(s, 100, 100);
    EXPECT_EQ(TitleState(), TitleScreen::kInput);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(ShownAt(1), CellColour(1, kNormal));
  }
}

// Up and Down go round the items, from none Up to the first and Down to the last; the
// cursor follows so the next frame keeps the item; a wheel turn stalls 200 ms.
TEST(TitleScreen, KeysAndWheelMoveRoundTheItems) {
  enum Way { UpKey, DownKey, WheelForward, WheelBackward };
  struct Case {
    int from;  // 0: the pointer on no item
    Way way;
    int to;
  };
  const Case cases[] = {
      {0, UpKey, 1},        {0, DownKey, 5},        {1, UpKey, 5},         {5, DownKey, 1},
      {3, UpKey, 2},        {3, DownKey, 4},        {0, WheelForward, 1},  {0, WheelBackward, 5},
      {1, WheelForward, 5}, {5, WheelBackward, 1},  {2, WheelBackward, 3}, {4, WheelForward, 3},
  };
  for (Program program : {Program::First, Program::Second}) {
    Session s(GameValuesOf(program), TitleOptions({program}));
    ReachInput(s);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.from) + " way " + std::to_string(c.way) +
                   (program == Program::First ? " first" : " second"));
      if (c.from == 0)
        s.MoveMouse(100, 100);
      else
        s.MoveMouse(Inside(c.from).first, Inside(c.from).second);
      s.Tick(1);
      ASSERT_EQ(TheTitleScreen->HotItem, c.from);
      const uint32_t before = s.Now();
      switch (c.way) {
        case UpKey: s.PressKey(platform::KeyUp); break;
        case DownKey: s.PressKey(platform::KeyDown); break;
        case WheelForward: s.Wheel(1); break;
        case WheelBackward: s.Wheel(-1); break;
      }
      s.Tick(1);
      const uint32_t took = s.Now() - before;
      EXPECT_EQ(TheTitleScreen->HotItem, c.to);
      EXPECT_EQ(ShownAt(c.to), CellColour(c.to, kHover));
      if (c.from) {
        EXPECT_EQ(ShownAt(c.from), CellColour(c.from, kNormal));
      }
      const bool wheel = c.way == WheelForward || c.way == WheelBackward;
      if (wheel)
        EXPECT_GE(took, TitleScreen::kWheelStallMs);
      else
        EXPECT_LT(took, 50u);
      // The cursor was put on the item by the program's own rule.
      const Rect r = ItemRect(c.to);
      const bool first = program == Program::First;
      EXPECT_EQ(s.Backend().CursorX(), first ? r.left + 110 : r.left + (r.right - r.left) / 2 + 16);
      EXPECT_EQ(s.Backend().CursorY(), first ? r.top + 25 : r.top + (r.bottom - r.top) / 2);
      if (c.way == UpKey) s.ReleaseKey(platform::KeyUp);
      if (c.way == DownKey) s.ReleaseKey(platform::KeyDown);
      s.Tick(1);
      EXPECT_EQ(TheTitleScreen->HotItem, c.to) << "the pointer now lies on it";
      EXPECT_EQ(TheKeyboard->Up + TheKeyboard->Down + TheMouse->Wheel, 0);
    }
  }
}

// Each item as the player chooses it: the click, the pressed cell, the fade to black,
// and what the exit leaves behind.
TEST(TitleScreen, EachItemLeadsToItsModeWithWhereItWasOpenedFrom) {
  struct Case {
    int item;
    uint8_t mode;
    int openedFrom;  // -1: untouched
    uint8_t replay;
    bool musicGoes;
  };
  const Case cases[] = {
      {TitleScreen::kNewGame, ModeScript, 1, 0, true},
      {TitleScreen::kLoad, ModeLoad, 0, 0, false},
      {TitleScreen::kConfig, ModeConfig, 0, 0, false},
      {TitleScreen::kExtras, ModeOmakeMenu, -1, 1, false},
  };
  for (Program program : {Program::First, Program::Second})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.item) + (program == Program::First ? " first" : " second"));
      Session s(GameValuesOf(program), TitleOptions({program, false, false, 0, true}));
      ReachInput(s);
      TheScenario->OpenedFrom = 2;  // left by a screen opened from the story
      TheScenario->DayShown = 1;
      TheScenario->SubState = 3;
      BgmSound* music = CurrentBgm.get();
      ASSERT_NE(music, nullptr);
      ClickItem(s, c.item);
      ASSERT_EQ(TitleState(), TitleScreen::kFadeOut);
      ASSERT_NE(SeChannel[1], nullptr) << "the select click";
      EXPECT_TRUE(SeChannel[1]->Source()->IsOpen());
      EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(Inside(c.item).first, Inside(c.item).second) & 0xFFFFFF,
                CellColour(c.item, kPressed));
      EXPECT_EQ(CurrentBgm->IsFadingOut(), c.musicGoes);
      EXPECT_EQ(TheApp->DirtyRect.bottom, 600);

      // The music of a new game has faded out before the 1200 ms fade to black ends,
      // and goes with the title; the others play on.
      const uint32_t chosen = TheTitleScreen->Start;  // the fade began with the choice
      ASSERT_TRUE(s.TickUntil([&] { return s.Now() - chosen >= 1100; }));
      ASSERT_EQ(TitleState(), TitleScreen::kFadeOut);
      ASSERT_EQ(CurrentBgm.get(), music);
      EXPECT_FALSE(music->IsFadingOut());
      ASSERT_TRUE(RunToExit(s));
      EXPECT_GE(s.Now() - chosen, TitleScreen::kFadeOutMs);
      EXPECT_EQ(TheApp->AppMode, c.mode);
      EXPECT_EQ(Shown(400, 300), 0u) << "faded to black";
      EXPECT_EQ(FrameAt(1), nullptr);
      EXPECT_EQ(FrameAt(2), nullptr);
      ASSERT_NE(FrameAt(0), nullptr) << "the black picture stays for the next screen";
      EXPECT_EQ(TheScenario->SubState, 0);
      EXPECT_EQ(TheScenario->OpenedFrom, c.openedFrom < 0 ? 2 : c.openedFrom);
      EXPECT_EQ(TheScenario->ReplayMode, c.replay);
      EXPECT_EQ(TheScenario->DayShown, c.item == TitleScreen::kExtras ? 0 : 1);
      if (c.musicGoes) {
        EXPECT_EQ(CurrentBgm, nullptr);
        EXPECT_FALSE(TheScenario->PlayingBgm);
        EXPECT_STREQ(TheApp->ScriptName, "start.s");
        ASSERT_EQ(TheScenario->ScriptSize, int32_t(kStartScript.size()));
        EXPECT_EQ(uint8_t(TheScenario->ScriptBase[0]), 0x01);
      } else {
        EXPECT_EQ(CurrentBgm.get(), music);
        EXPECT_FALSE(music->IsFadingOut());
        EXPECT_TRUE(TheScenario->PlayingBgm);
        EXPECT_EQ(TheApp->ScriptName[0], 0);
        s.Tick(1);
        EXPECT_EQ(TheApp->Modes.ScreenState(c.mode), 0) << "the screen of the mode runs";
      }
    }
}

TEST(TitleScreen, SelectClickIsSilentWithSoundEffectsOff) {
  Session s(GameValuesOf(Program::First), TitleOptions({Program::First, false, true, 0, true}));
  ReachInput(s);
  ClickItem(s, TitleScreen::kLoad);
  EXPECT_EQ(TitleState(), TitleScreen::kFadeOut);
  EXPECT_EQ(SeChannel[1], nullptr);
}

// An item whose screen is not built (its mode has nothing registered) takes the click and
// the title stays as it is.
TEST(TitleScreen, AnItemWhoseScreenIsNotBuiltTakesTheClickAndTheTitleStays) {
  SessionOptions options = TitleOptions({});
  options.RegisterModes = [](ModeTable& t) {
    t.Clear(ModeLoad);
    t.Clear(ModeOmakeMenu);
  };
  Session s(GameValuesOf(Program::First), options);
  ReachInput(s);
  for (int item : {TitleScreen::kExtras}) {
    SCOPED_TRACE(item);
    ClickItem(s, item);
    EXPECT_EQ(TitleState(), TitleScreen::kInput);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(SeChannel[1], nullptr);
    EXPECT_EQ(ShownAt(item), CellColour(item, kHover));
    EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(Inside(item).first, Inside(item).second) & 0xFFFFFF,
              CellColour(item, kNormal));
  }
}

// The second program's new game opens the start-from menu once scene 20 is unlocked,
// without loading a script or touching OpenedFrom; any other value of the flag starts
// the first script, and the first program never reads it.
TEST(TitleScreen, SecondProgramStartsFromTheMenuOnceItsSceneIsUnlocked) {
  struct Case {
    Program program;
    uint8_t flag;
    uint8_t mode;
  };
  for (const Case& c : {Case{Program::Second, 1, ModeStartMenu}, Case{Program::Second, 2, ModeScript},
                        Case{Program::Second, 0, ModeScript}, Case{Program::First, 1, ModeScript}}) {
    SCOPED_TRACE(std::to_string(c.flag) + (c.program == Program::First ? " first" : " second"));
    Session s(GameValuesOf(c.program), TitleOptions({c.program, false, false, c.flag, true}));
    ReachInput(s);
    TheScenario->OpenedFrom = 2;  // left by a screen opened from the story
    ClickItem(s, TitleScreen::kNewGame);
    ASSERT_TRUE(RunToExit(s));
    EXPECT_EQ(TheApp->AppMode, c.mode);
    EXPECT_EQ(CurrentBgm, nullptr) << "the music stops either way";
    EXPECT_FALSE(TheScenario->PlayingBgm);
    if (c.mode == ModeStartMenu) {
      EXPECT_EQ(TheScenario->OpenedFrom, 2);
      EXPECT_EQ(TheApp->ScriptName[0], 0);
      EXPECT_EQ(TheScenario->ScriptBase, nullptr);
    } else {
      EXPECT_EQ(TheScenario->OpenedFrom, 1);
      EXPECT_STREQ(TheApp->ScriptName, "start.s");
    }
  }
}

TEST(TitleScreen, QuitAsksAndCancelLeavesTheTitleAsItWas) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    Session s(GameValuesOf(program), TitleOptions({program}));
    ReachInput(s);
    s.Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
    ClickItem(s, TitleScreen::kQuit);
    ASSERT_EQ(s.Boxes().size(), 1u);
    const platform::RecordedBox& box = s.Boxes().back();
    EXPECT_EQ(platform::SjisToUtf8(box.text), "終了します、よろしいですか？");
    EXPECT_EQ(platform::SjisToUtf8(box.caption), program == Program::First ? "Vellmora" : "Orvandel");
    EXPECT_EQ(box.buttons, platform::BoxButtons::OkCancel);
    EXPECT_EQ(box.icon, platform::BoxIcon::Question);
    EXPECT_EQ(TitleState(), TitleScreen::kInput);
    EXPECT_EQ(SeChannel[1], nullptr);
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_FALSE(CurrentBgm->IsFadingOut());
    EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(Inside(5).first, Inside(5).second) & 0xFFFFFF,
              CellColour(5, kNormal));
    EXPECT_EQ(ShownAt(5), CellColour(5, kHover));
    EXPECT_TRUE(s.Running());
  }
}

TEST(TitleScreen, QuitConfirmedFadesToBlackWithTheMusicAndEndsTheProgram) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(program == Program::First ? "first" : "second");
    Session s(GameValuesOf(program), TitleOptions({program}));
    ReachInput(s);
    s.Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
    ClickItem(s, TitleScreen::kQuit);
    ASSERT_EQ(TitleState(), TitleScreen::kFadeOut);
    EXPECT_EQ(SeChannel[1], nullptr) << "no click sound";
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->IsFadingOut());
    // The farewell cell of the strip, drawn at the item's top-left corner.
    const Rect quit = ItemRect(TitleScreen::kQuit);
    EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(quit.left + 100 < 800 ? quit.left + 100 : 799, quit.top + 40) &
                  0xFFFFFF,
              kQuitPressedColour);
    EXPECT_TRUE(s.Running());
    const uint32_t chosen = TheTitleScreen->Start;  // the fade began with the choice
    ASSERT_TRUE(s.TickUntil([&] { return !s.Running(); }, 400));
    EXPECT_GE(s.Now() - chosen, TitleScreen::kFadeOutMs);
    EXPECT_EQ(s.Boxes().size(), 1u) << "the window's own close question is not asked again";
  }
}

TEST(TitleScreen, TheFadeToBlackEndsAtOnceOnASkip) {
  Session s(GameValuesOf(Program::First), TitleOptions({Program::First, false, false, 0, true}));
  ReachInput(s);
  ClickItem(s, TitleScreen::kConfig);
  ASSERT_EQ(TitleState(), TitleScreen::kFadeOut);
  s.Backend().MouseDown(10, 10, platform::KeyLButton);
  s.Tick(1);
  EXPECT_EQ(TitleState(), TitleScreen::kExit);
  EXPECT_EQ(TheMouse->Left, 0);
  EXPECT_EQ(Shown(400, 300), 0u);
  s.Backend().MouseUp(10, 10, platform::KeyLButton);
  s.Tick(1);
  EXPECT_EQ(TheApp->AppMode, ModeConfig);
}

}  // namespace
