// The steps several screens share: the extras' fades, leaving by a fade to black, and
// the side menu of the museum and the staff screen. Each runs in a probe screen of a
// headless program, driven by the player's input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/content/ContentShape.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenBase.h"
#include "screens/ScreenSlots.h"
#include "screens/SideMenu.h"
#include "tests/support/Session.h"
#include "tools/sample/SampleSounds.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

// Runs shared screen steps on their own and checks the states, times and pixels they leave.
// FadeProbe stands in for the extras menu screen: its state 0 fills two picture slots, and its
// state 1 calls the ScreenBase step held in a static pointer, which each fade test sets before it
// starts a session. The side menu tests need no probe and call SideMenu directly; the hover test
// draws from a sheet whose colours encode button and look, and the voice test watches
// CurrentVoice.
constexpr uint32_t kOld = 0x102030;
constexpr uint32_t kNew = 0x405060;
constexpr uint32_t kMarker = 0x0000FF;

// A screen whose state 1 is the step under test; it stops in whatever state follows.
struct FadeProbe : ScreenBase {
  // The pictures are set up in one call and the step runs from the next one on. States other than
  // 0 and 1 do nothing, so the state a step chose stays there for the test to read.
  void Tick(WindowHandle) {
    if (State == 0) {
      ScreenSlot(0) = MakePlainPicture(kOld);
      ScreenSlot(1) = MakePlainPicture(kNew);
      StartStep(1);
    } else if (State == 1) {
      (this->*Step)();
    }
  }
  // Static, so a test can choose the step before any probe object exists.
  static inline void (ScreenBase::*Step)() = nullptr;
};
std::unique_ptr<FadeProbe> TheFadeProbe;

SessionOptions ProbeOptions(bool effectSkip = false) {
  SessionOptions o;
  o.RegisterModes = [](ModeTable& t) { t.RegisterScreen(ModeOmakeMenu, TheFadeProbe); };
  if (effectSkip)
    o.BeforeStart = [](platform::HeadlessBackend&, const std::filesystem::path& folder) {
      // All zero but for the byte at offset 18, which switches the effect skip on. The file is
      // written before the start so that the program finds it when it loads its settings.
      std::vector<uint8_t> config(61460, 0);
      config[18] = 1;
      testing_support::WriteFile(folder / "save" / "Config.dat", config);
    };
  return o;
}

// The top byte is masked off, so only the colour is compared. One pixel is enough because the fade
// pictures are plain colours.
uint32_t Shown() { return *BackBuffer->GetSurface()->PixelAt(401, 301) & 0xFFFFFF; }

struct FadeRow {
  const char* name;
  void (ScreenBase::*step)();
  uint8_t next;
  // True if the step draws the new picture whole in the frame where its time runs out; false if
  // that frame leaves the back buffer as it was.
  bool copiesAtItsEnd;
};
const FadeRow kFades[] = {
    {"extras fade-in", &ScreenBase::ExtrasFadeIn, 2, false},
    {"replay fade-out", &ScreenBase::ReplayFadeOut, 4, true},
    {"museum fade-out", &ScreenBase::MuseumFadeOut, 4, false},
};

// Each fade goes through three sessions: cut by Ctrl, cut by the effect skip, and run to its
// natural end. The inner braces destroy one session before the next starts, since they share the
// program's globals.
TEST(SharedSteps, ExtrasFadesEndOnCtrlOrTheEffectSkipAndAfterOneSecond) {
  for (const FadeRow& row : kFades) {
    SCOPED_TRACE(row.name);
    FadeProbe::Step = row.step;
    {
      Session s(GameValuesOf(Program::First), ProbeOptions());
      s.EnterMode(ModeOmakeMenu);
      // A click does not cut it short.
      s.Backend().MouseDown(400, 300, platform::KeyLButton);
      s.Tick(1);
      EXPECT_EQ(TheFadeProbe->State, 1);
      s.Backend().MouseUp(400, 300, platform::KeyLButton);
      // Ctrl does, and is let go; the new picture is shown whole.
      s.PressKey(platform::KeyControl);
      s.Tick(1);
      EXPECT_EQ(TheFadeProbe->State, row.next);
      EXPECT_EQ(TheMouse->Ctrl, 0);
      EXPECT_EQ(Shown(), kNew);
    }
    {
      Session s(GameValuesOf(Program::First), ProbeOptions(true));
      s.EnterMode(ModeOmakeMenu);
      // One frame is enough because the probe's state 0 has already run by the time EnterMode
      // returns.
      s.Tick(1);
      EXPECT_EQ(TheFadeProbe->State, row.next) << "the effect skip ends it in its first frame";
      EXPECT_EQ(Shown(), kNew);
    }
    {
      Session s(GameValuesOf(Program::Second), ProbeOptions());
      s.EnterMode(ModeOmakeMenu);
      // Tests both sides of the one-second limit: at 999 ms elapsed the step is still in state 1,
      // at 1000 ms it moves on to row.next.
      ASSERT_TRUE(s.EnterScreenState(1, 999));
      s.Tick(1);
      EXPECT_EQ(TheFadeProbe->State, 1);
      EXPECT_EQ(TheFadeProbe->Elapsed, 999u);
      const Rect whole{0, 0, 800, 600};
      // Covers what the 999 ms frame drew. If the marker survives the last frame, the step drew
      // nothing there; if kNew shows, it copied the picture.
      BackBuffer->GetSurface()->Fill(kMarker, &whole);
      ASSERT_TRUE(s.EnterScreenState(1, 1000));
      s.Tick(1);
      EXPECT_EQ(TheFadeProbe->State, row.next);
      EXPECT_EQ(Shown(), row.copiesAtItsEnd ? kNew : kMarker) << "what the fade's natural end shows";
    }
  }
}

TEST(SharedSteps, FadeToBlackSnapshotsTheScreenAndStartsStateThree) {
  FadeProbe::Step = &ScreenBase::BeginFadeToBlack;
  Session s(GameValuesOf(Program::First), ProbeOptions());
  s.EnterMode(ModeOmakeMenu);
  const Rect whole{0, 0, 800, 600};
  BackBuffer->GetSurface()->Fill(kMarker, &whole);
  // Moves the clock away from the time the probe entered its step, so a Start left over from then
  // would not pass the check below.
  s.AdvanceTime(500);
  s.Tick(1);
  EXPECT_EQ(TheFadeProbe->State, 3);
  // Now() is read after the frame has slept 8 ms, so a start taken during the frame lies 8 ms
  // back.
  EXPECT_EQ(TheFadeProbe->Start, s.Now() - 8) << "started in that frame, before its sleep";
  EXPECT_EQ(TheFadeProbe->Elapsed, 0u);
  EXPECT_EQ(*FrameAt(0)->GetSurface()->PixelAt(0, 0) & 0xFFFFFF, kMarker);
  EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(799, 599) & 0xFFFFFF, 0u);
  EXPECT_EQ(FrameAt(1)->GetWidth(), 800);
}

// The parts sheet of the side menu, every cell a colour of its own: 0xC0LLBB for button
// BB's look LL (0 normal, 1 pointer, 2 own).
std::unique_ptr<ImageHandle> SideMenuSheet() {
  auto sheet = MakePicture(582, 556);
  // The title gets only two fills because CellOf gives its Own look the same cell as Normal; a
  // third fill would overwrite the normal colour.
  for (uint8_t b = SideMenu::kGallery; b <= SideMenu::kTitle; ++b)
    for (int look = 0; look < (b == SideMenu::kTitle ? 2 : 3); ++look) {
      const Rect cell = SideMenu::CellOf(b, static_cast<SideMenu::Look>(look));
      // For example, the museum button (2) in its own look (2) gives 0xC00000 | 0x200 | 2 =
      // 0xC00202.
      sheet->GetSurface()->Fill(0xC00000 | (look << 8) | b, &cell);
    }
  return sheet;
}

// Reads a little inside the button's top left corner; the colour found there names both the button
// and the look drawn.
uint32_t ButtonShows(uint8_t button) {
  const Rect r = SideMenu::RectOf(button);
  return *BackBuffer->GetSurface()->PixelAt(r.left + 5, r.top + 5) & 0xFFFFFF;
}

TEST(SharedSteps, SideMenuHitsItsButtonsAndLeadsToTheirScreens) {
  struct Case {
    int x, y;
    uint8_t button;
  };
  // The points lie close to the edges: (213, 53) still hits the gallery, while x 214 or y 54
  // misses it, so right and bottom are exclusive. The title reaches from x 23 to 242, further
  // right than the buttons above it.
  const Case cases[] = {
      {20, 24, SideMenu::kGallery},   {213, 53, SideMenu::kGallery},  {214, 24, SideMenu::kNone},
      {20, 54, SideMenu::kNone},      {20, 56, SideMenu::kMuseum},    {100, 100, SideMenu::kMusicRoom},
      {213, 149, SideMenu::kStaff},   {19, 130, SideMenu::kNone},     {23, 525, SideMenu::kTitle},
      {242, 574, SideMenu::kTitle},   {243, 574, SideMenu::kNone},    {22, 530, SideMenu::kNone},
      {400, 300, SideMenu::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(SideMenu::HitTest(c.x, c.y), c.button) << c.x << "," << c.y;
  EXPECT_EQ(SideMenu::ModeOf(SideMenu::kGallery), ModeCgGallery);
  EXPECT_EQ(SideMenu::ModeOf(SideMenu::kMuseum), ModeMuseum);
  EXPECT_EQ(SideMenu::ModeOf(SideMenu::kMusicRoom), ModeBgmRoom);
  EXPECT_EQ(SideMenu::ModeOf(SideMenu::kStaff), ModeStaff);
  EXPECT_EQ(SideMenu::ModeOf(SideMenu::kTitle), ModeTitle);
  // The title button has no own look.
  const Rect titleOwn = SideMenu::CellOf(SideMenu::kTitle, SideMenu::Look::Own);
  const Rect titleNormal = SideMenu::CellOf(SideMenu::kTitle, SideMenu::Look::Normal);
  EXPECT_EQ(titleOwn.left, titleNormal.left);
  EXPECT_EQ(titleOwn.top, titleNormal.top);
}

TEST(SharedSteps, SideMenuHoverLeavesTheOwnButtonAlone) {
  Session s(GameValuesOf(Program::First));
  // SideMenu takes its parts from this slot, so the sheet must be there before the first Draw.
  ScreenSlot(2) = SideMenuSheet();
  const Rect whole{0, 0, 800, 600};
  BackBuffer->GetSurface()->Fill(kMarker, &whole);
  const uint8_t own = SideMenu::kMuseum;
  SideMenu::Draw(BackBuffer.get(), own, SideMenu::Look::Own);
  EXPECT_EQ(ButtonShows(own), 0xC00202u);

  // The arguments are the button now under the pointer, the one it left, and the screen's own
  // button. Here only the gallery changes, to look 1: 0xC00101.
  SideMenu::DrawHoverChange(SideMenu::kGallery, SideMenu::kNone, own);
  EXPECT_EQ(ButtonShows(SideMenu::kGallery), 0xC00101u);
  // The gallery goes back to normal, but the own button is skipped both when the pointer enters it
  // and, in the next call, when it leaves; otherwise 0xC00202 would be lost.
  SideMenu::DrawHoverChange(own, SideMenu::kGallery, own);
  EXPECT_EQ(ButtonShows(SideMenu::kGallery), 0xC00001u);
  EXPECT_EQ(ButtonShows(own), 0xC00202u) << "the own button keeps its look";
  SideMenu::DrawHoverChange(SideMenu::kTitle, own, own);
  EXPECT_EQ(ButtonShows(own), 0xC00202u);
  EXPECT_EQ(ButtonShows(SideMenu::kTitle), 0xC00105u);
  // With kNone as the new button, only the one just left is redrawn.
  SideMenu::DrawHoverChange(SideMenu::kNone, SideMenu::kTitle, own);
  EXPECT_EQ(ButtonShows(SideMenu::kTitle), 0xC00005u);
  EXPECT_EQ(ButtonShows(SideMenu::kStaff), kMarker) << "untouched buttons stay as drawn";
}

TEST(SharedSteps, SideMenuExitVoicePlaysOneOfThreeUnlessVoicesAreOff) {
  SessionOptions o;
  o.BeforeStart = [](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    // All three files hold the same click sound; the test needs them to open, not to differ.
    for (const char* v : {"v_a.ogg", "v_b.ogg", "v_c.ogg"})
      testing_support::WriteFile(folder / "voice" / v, MakeSelectClick());
    // The leading 1 is the gallery's button number, followed by the files to pick from.
    const std::string content = "[exitvoices]\n1 v_a.ogg v_b.ogg v_c.ogg\n";
    testing_support::WriteFile(folder / ContentValuesOf(Program::First).FileName,
                               std::vector<uint8_t>(content.begin(), content.end()));
  };
  Session s(GameValuesOf(Program::First), o);
  // Which file is picked is left open; a pick outside the three would show up as a message box
  // after the loop.
  for (int i = 0; i < 6; ++i) {
    SideMenu::PlayExitVoice(SideMenu::kGallery);
    ASSERT_NE(CurrentVoice, nullptr);
    EXPECT_TRUE(CurrentVoice->Source()->IsOpen());
    s.AdvanceTime(37);
  }
  EXPECT_TRUE(s.Boxes().empty()) << "every pick named one of the three files";

  const VoiceSound* playing = CurrentVoice.get();
  ConfigData->VoiceOff = 1;
  SideMenu::PlayExitVoice(SideMenu::kGallery);
  EXPECT_EQ(CurrentVoice.get(), playing) << "with voices off the voice playing goes on";

  // Voices must be on again here, or the call would leave the old voice playing. A button without
  // a row in the content stops that voice and shows no box.
  ConfigData->VoiceOff = 0;
  SideMenu::PlayExitVoice(SideMenu::kMusicRoom);  // the content names none
  EXPECT_EQ(CurrentVoice, nullptr);
  EXPECT_TRUE(s.Boxes().empty());
}

}  // namespace
