// Opening a system screen over the story and going back, by the mode it was opened from.
#include "scenario/ScreensOverStory.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Session.h"
#include "tools/script/ScriptWriter.h"

namespace {

using testing_support::Session;
using testing_support::SessionOptions;

// The story's modes stand still, so the test alone moves between them.
SessionOptions StillModes() {
  SessionOptions o;
  o.RegisterModes = [](ModeTable& t) {
    for (uint8_t mode : {ModeMessage, ModeChoice}) t.RegisterStory(mode, [] {});
  };
  return o;
}

const Rect kWhole{0, 0, 800, 600};

void Paint(uint32_t colour) { BackBuffer->GetSurface()->Fill(colour, &kWhole); }
uint32_t Shown() { return *BackBuffer->GetSurface()->PixelAt(400, 300) & 0xFFFFFF; }

TEST(ScreensOverStory, OpeningKeepsTheScreenAndTheModeAndMarksTheThreeSystemScreens) {
  Session s(GameValuesOf(Program::First), StillModes());
  struct Case {
    uint8_t from, mode;
    bool marks;  // OpenedFrom := 2
  };
  for (const Case& c : {Case{ModeMessage, ModeConfig, true}, Case{ModeChoice, ModeLoad, true},
                        Case{ModeMessage, ModeSave, true}, Case{ModeChoice, ModeMenuDialog, false},
                        Case{ModeMessage, ModeLogReview, false}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.mode));
    s.EnterMode(c.from);
    TheScenario->OpenedFrom = 0;
    Paint(0x123456 + c.mode);
    OpenScreenOverStory(c.mode);
    EXPECT_EQ(TheApp->AppMode, c.mode);
    EXPECT_EQ(TheApp->PreviousMode, c.from);
    EXPECT_EQ(TheScenario->OpenedFrom, c.marks ? 2 : 0);
    ASSERT_NE(ScreenSnapshot, nullptr);
    EXPECT_EQ(*ScreenSnapshot->GetSurface()->PixelAt(799, 599) & 0xFFFFFF, 0x123456u + c.mode);
  }
}

TEST(ScreensOverStory, BackRestoresTheStoryScreenOnlyForTheMessageAndTheChoice) {
  Session s(GameValuesOf(Program::Second), StillModes());
  // A story that keeps running in the script mode: a jump to itself.
  ScriptWriter loop(Program::Second);
  loop.Goto(loop.Here());
  testing_support::WriteFile(s.Folder() / "script2" / "loop.s", loop.Stored());
  TheScenario->LoadScript("loop.s");
  struct Case {
    uint8_t from;
    bool restores;
    bool repaintsAtOnce;
  };
  for (const Case& c : {Case{ModeMessage, true, false}, Case{ModeChoice, true, true},
                        Case{ModeScript, false, false}, Case{ModeTitle, false, false}}) {
    SCOPED_TRACE(int(c.from));
    s.EnterMode(c.from);
    Paint(0x00AA00);
    OpenScreenOverStory(ModeConfig);
    s.Tick(1);  // the screen's first frame is painted
    Paint(0x0000BB);  // the system screen's own picture
    TheApp->DirtyRect = Rect{0, 0, 10, 10};
    ReturnToStory();
    EXPECT_EQ(TheApp->AppMode, c.from);
    EXPECT_EQ(Shown(), c.restores ? 0x00AA00u : 0x0000BBu);
    EXPECT_EQ(TheApp->DirtyRect.right, 800);
    EXPECT_EQ(TheApp->DirtyRect.bottom, 600);
    const platform::Rect waiting = s.Backend().PendingPaint();
    EXPECT_EQ(!waiting.Empty(), c.repaintsAtOnce) << "only the choice asks for its repaint at once";
    s.Tick(1);
  }
}

TEST(ScreensOverStory, BackWithoutASnapshotLeavesTheScreen) {
  // The message mode lets go of the snapshot when the hidden window comes back.
  Session s(GameValuesOf(Program::First), StillModes());
  s.EnterMode(ModeMessage);
  OpenScreenOverStory(ModeLogReview);
  ScreenSnapshot.reset();
  Paint(0x0000BB);
  ReturnToStory();
  EXPECT_EQ(TheApp->AppMode, ModeMessage);
  EXPECT_EQ(Shown(), 0x0000BBu);
}

}  // namespace
