// The three opening notices, driven step by step on virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "screens/CautionScreen.h"
#include "screens/LogoScreen.h"
#include "screens/NoticeModes.h"
#include "screens/ScreenFade.h"
#include "screens/WarningScreen.h"
#include "tests/scenario/GameFolder.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

namespace {

constexpr uint32_t kCautionColour = 0x336699;
constexpr uint32_t kWarningColour = 0x993322;
constexpr uint32_t kLogoColour = 0x22AA44;

std::vector<uint8_t> SolidBmp(uint32_t rgb) {
  Canvas c(800, 600);
  c.FillRect(0, 0, 800, 600, rgb);
  return EncodeBmp(c.Pixels(), 24);
}

// The globals a screen touches, without a window: the virtual clock of the headless
// backend, the picture slots, App, the mouse, the configuration and the story object.
class NoticeWorld {
 public:
  explicit NoticeWorld(Program program) {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend_ = backend.get();
    backend_->SetTime(100000);
    platform::SetBackend(std::move(backend));
    SetScenarioValues(program == Program::First ? FirstProgramScenarioValues()
                                                : SecondProgramScenarioValues());
    const std::string system = program == Program::First ? "system/" : "system2/";
    folder_.Write(system + "caution.bmp", SolidBmp(kCautionColour));
    folder_.Write(system + "warning.bmp", SolidBmp(kWarningColour));
    folder_.Write(system + "logo_yoko.bmp", SolidBmp(kLogoColour));
    TheDataFolders = std::make_unique<DataFolders>(
        program == Program::First ? kFirstProgramFolders : kSecondProgramFolders);
    TheDataFolders->ResolveAll();
    CreatePictureSlots();
    TheApp = std::make_unique<App>(WindowHandle{1}, InstanceHandle{});
    TheMouse = std::make_unique<Mouse>();
    ResetConfig();
    TheScenario = std::make_unique<Scenario>(WindowHandle{1});
  }
  ~NoticeWorld() {
    TheCautionScreen.reset();
    TheWarningScreen.reset();
    TheLogoScreen.reset();
    TheScenario.reset();
    FreeConfig();
    TheMouse.reset();
    TheApp.reset();
    DestroyPictureSlots();
    TheDataFolders.reset();
    ClearBaseDir();
    SetScenarioValues(FirstProgramScenarioValues());
    platform::ClearBackend();
  }
  void Advance(uint32_t ms) { backend_->AdvanceTime(ms); }
  uint32_t Now() const { return backend_->TimeMs(); }

 private:
  platform::HeadlessBackend* backend_;
  TempGameFolder folder_;
};

uint32_t BackPixel(int x, int y) {
  return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF;
}

// One notice behind a common face: its state, start and tick.
struct AnyNotice {
  std::function<void()> Tick;
  std::function<uint8_t&()> State;
  std::function<uint32_t&()> Start;
};

enum class Which { Caution, Warning, Logo };
const char* NameOf(Which w) {
  return w == Which::Caution ? "caution" : w == Which::Warning ? "warning" : "logo";
}

template <class T>
AnyNotice Wrap(T& s) {
  return AnyNotice{[&s] { s.Tick(WindowHandle{1}); }, [&s]() -> uint8_t& { return s.State; },
                   [&s]() -> uint32_t& { return s.Start; }};
}

// Makes the screen, runs its first state and puts it into `step`, its timer started now.
AnyNotice MakeAt(Which which, uint8_t step, NoticeWorld& world) {
  AnyNotice n;
  switch (which) {
    case Which::Caution:
      TheCautionScreen = std::make_unique<CautionScreen>();
      n = Wrap(*TheCautionScreen);
      break;
    case Which::Warning:
      TheWarningScreen = std::make_unique<WarningScreen>();
      n = Wrap(*TheWarningScreen);
      break;
    case Which::Logo:
      TheLogoScreen = std::make_unique<LogoScreen>();
      n = Wrap(*TheLogoScreen);
      break;
  }
  n.Tick();  // Init
  EXPECT_EQ(n.State(), 1);
  n.State() = step;
  n.Start() = world.Now();
  return n;
}

enum Input { NoInput, Ctrl, SkipEffects, LeftClick, RightOrEsc };
const char* NameOf(Input i) {
  static const char* names[] = {"nothing", "Ctrl", "SkipEffects", "left click", "right/Esc"};
  return names[i];
}

void Give(Input input) {
  switch (input) {
    case NoInput: break;
    case Ctrl: TheMouse->Ctrl = 1; break;
    case SkipEffects: TheScenario->SkipEffects = 1; break;
    case LeftClick: TheMouse->Left = 1; break;
    case RightOrEsc: TheMouse->Right = 1; break;
  }
}

struct StepRow {
  Which screen;
  uint8_t step;  // 1 fade-in, 2 hold, 3 fade-out
  bool ends[5];  // by Input
};

// Which input ends which step in the frame it is seen (10 ms into the step).
const StepRow kSkipTable[] = {
    //                          nothing Ctrl  Skip   Left   Right
    {Which::Caution, 1, {false, true, true, true, false}},
    {Which::Caution, 2, {false, true, false, true, true}},
    {Which::Caution, 3, {false, true, true, true, false}},
    {Which::Warning, 1, {false, true, true, false, false}},
    {Which::Warning, 2, {false, true, true, false, false}},
    {Which::Warning, 3, {false, true, true, false, false}},
    {Which::Logo, 1, {false, true, true, true, false}},
    {Which::Logo, 2, {false, true, true, true, false}},
    {Which::Logo, 3, {false, true, true, true, false}},
};

TEST(NoticeScreens, SkipInputsEndTheirStepsInTheFrameTheyAreSeen) {
  for (Program program : {Program::First, Program::Second})
    for (const StepRow& row : kSkipTable)
      for (int input = NoInput; input <= RightOrEsc; ++input) {
        SCOPED_TRACE(std::string(NameOf(row.screen)) + " step " + std::to_string(row.step) +
                     " with " + NameOf(static_cast<Input>(input)) +
                     (program == Program::First ? " (first)" : " (second)"));
        NoticeWorld world(program);
        AnyNotice n = MakeAt(row.screen, row.step, world);
        world.Advance(10);
        Give(static_cast<Input>(input));
        n.Tick();
        EXPECT_EQ(n.State(), row.ends[input] ? row.step + 1 : row.step);
      }
}

struct TimeRow {
  Which screen;
  uint8_t step;
  uint32_t last;  // the last elapsed time at which the step still runs
};

const TimeRow kTimeTable[] = {
    {Which::Caution, 1, 1999}, {Which::Caution, 2, 8000}, {Which::Caution, 3, 1999},
    {Which::Warning, 1, 2999}, {Which::Warning, 2, 5000}, {Which::Warning, 3, 2999},
    {Which::Logo, 1, 1999},    {Which::Logo, 2, 3000},    {Which::Logo, 3, 1999},
};

TEST(NoticeScreens, StepsEndAtTheirTimes) {
  for (const TimeRow& row : kTimeTable)
    for (uint32_t elapsed : {row.last, row.last + 1}) {
      SCOPED_TRACE(std::string(NameOf(row.screen)) + " step " + std::to_string(row.step) +
                   " after " + std::to_string(elapsed) + " ms");
      NoticeWorld world(Program::First);
      AnyNotice n = MakeAt(row.screen, row.step, world);
      world.Advance(elapsed);
      n.Tick();
      EXPECT_EQ(n.State(), elapsed > row.last ? row.step + 1 : row.step);
    }
}

TEST(NoticeScreens, EffectSkipStillLetsTheCautionWaitForTheReader) {
  NoticeWorld world(Program::First);
  TheScenario->SkipEffects = 1;
  AnyNotice n = MakeAt(Which::Caution, 1, world);
  n.Tick();
  EXPECT_EQ(n.State(), 2);  // the fade took one frame
  world.Advance(7999);
  n.Tick();
  EXPECT_EQ(n.State(), 2);
  world.Advance(2);
  n.Tick();
  EXPECT_EQ(n.State(), 3);
}

TEST(NoticeScreens, CautionHoldClearsCtrlOnlyInTheFirstProgram) {
  for (Program program : {Program::First, Program::Second}) {
    NoticeWorld world(program);
    AnyNotice n = MakeAt(Which::Caution, 2, world);
    TheMouse->Ctrl = TheMouse->Left = TheMouse->Right = 1;
    n.Tick();
    ASSERT_EQ(n.State(), 3);
    EXPECT_EQ(TheMouse->Left, 0);
    EXPECT_EQ(TheMouse->Right, 0);
    EXPECT_EQ(TheMouse->Ctrl, program == Program::First ? 0 : 1);
  }
}

// Runs a notice with no input until it stores the next mode; answers the frames it took.
int RunToEnd(AnyNotice& n, NoticeWorld& world, uint8_t mode, uint32_t frameMs = 40) {
  TheApp->AppMode = mode;
  for (int frame = 1; frame < 10000; ++frame) {
    n.Tick();
    if (TheApp->AppMode != mode) return frame;
    world.Advance(frameMs);
  }
  return -1;
}

TEST(NoticeScreens, CautionShowsItsPictureAndEndsInBlackAtTheLogo) {
  for (Program program : {Program::First, Program::Second}) {
    NoticeWorld world(program);
    TheCautionScreen = std::make_unique<CautionScreen>();
    AnyNotice n = Wrap(*TheCautionScreen);
    TheApp->AppMode = ModeCaution;
    n.Tick();
    world.Advance(2000);
    n.Tick();  // the fade-in's last frame copies the picture whole
    EXPECT_EQ(BackPixel(400, 300), kCautionColour);
    ASSERT_NE(FrameAt(1), nullptr);
    EXPECT_EQ(FrameAt(1)->GetWidth(), 800);

    ASSERT_GT(RunToEnd(n, world, ModeCaution), 0);
    EXPECT_EQ(TheApp->AppMode, ModeLogo);
    EXPECT_EQ(n.State(), 0);
    EXPECT_EQ(FrameAt(1), nullptr);  // its picture is freed
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(BackPixel(x, y), 0u);
  }
}

TEST(NoticeScreens, LogoFadesFromTheBackBufferAndEndsWhiteAtTheTitle) {
  NoticeWorld world(Program::First);
  TheApp->DirtyRect = Rect{72, 452, 730, 560};
  TheLogoScreen = std::make_unique<LogoScreen>();
  EXPECT_EQ(TheApp->DirtyRect.right, 800);  // the logo invalidates the whole screen
  EXPECT_EQ(TheApp->DirtyRect.top, 0);
  AnyNotice n = Wrap(*TheLogoScreen);
  ASSERT_GT(RunToEnd(n, world, ModeLogo), 0);
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
  EXPECT_EQ(FrameAt(1), nullptr);
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
    EXPECT_EQ(BackPixel(x, y), 0xFFFFFFu);
}

TEST(NoticeScreens, WarningOverTheStoryRepaintsTheWholeScreenAndGoesToTheTitle) {
  NoticeWorld world(Program::Second);
  TheApp->DirtyRect = Rect{72, 452, 730, 560};  // what a message left
  TheWarningScreen = std::make_unique<WarningScreen>();
  AnyNotice n = Wrap(*TheWarningScreen);
  TheApp->AppMode = ModeWarning;
  n.Tick();
  EXPECT_EQ(TheApp->DirtyRect.left, 0);
  EXPECT_EQ(TheApp->DirtyRect.bottom, 600);
  world.Advance(3000);
  n.Tick();
  EXPECT_EQ(BackPixel(10, 10), kWarningColour);
  ASSERT_GT(RunToEnd(n, world, ModeWarning), 0);
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
  EXPECT_EQ(BackPixel(400, 300), 0u);
}

TEST(NoticeScreens, MissingPicturesKeepTheTiming) {
  NoticeWorld world(Program::First);
  std::filesystem::remove_all(platform::GameFolder() / "system");
  TheCautionScreen = std::make_unique<CautionScreen>();
  AnyNotice n = Wrap(*TheCautionScreen);
  const uint32_t start = world.Now();
  ASSERT_GT(RunToEnd(n, world, ModeCaution, 8), 0);
  EXPECT_GE(world.Now() - start, 12000u);
  EXPECT_LE(world.Now() - start, 12000u + 3 * 8);
}

TEST(NoticeScreens, FadeLevelRunsFrom0To255AndStaysThere) {
  struct Case {
    uint32_t elapsed, duration;
    uint16_t level;
  };
  for (const Case& c : {Case{0, 2000, 0}, Case{8, 2000, 1}, Case{1999, 2000, 254}, Case{2000, 2000, 255},
                        Case{2001, 3000, 170}, Case{60000, 2000, 255},
                        // 16-bit arithmetic would wrap this back to level 5 after a long pause
                        Case{514048, 2000, 255}, Case{0xFFFFFFFFu, 2000, 255}, Case{5, 0, 255}}) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " of " + std::to_string(c.duration));
    EXPECT_EQ(FadeLevel(c.elapsed, c.duration), c.level);
  }
}

TEST(NoticeScreens, CautionStartsInSilence) {
  NoticeWorld world(Program::First);
  CurrentBgm = std::make_unique<BgmSound>();
  MakeAt(Which::Caution, 1, world);
  EXPECT_EQ(CurrentBgm, nullptr);
}

TEST(NoticeScreens, RegisteredInTheModeTable) {
  ModeTable table;
  RegisterNoticeScreens(table);
  EXPECT_TRUE(table.HasScreen(ModeCaution));
  EXPECT_TRUE(table.HasScreen(ModeWarning));
  EXPECT_TRUE(table.HasScreen(ModeLogo));
  table.Make(ModeCaution);
  EXPECT_NE(TheCautionScreen, nullptr);
  table.DeleteAllBut(-1);
  EXPECT_EQ(TheCautionScreen, nullptr);
}

}  // namespace
