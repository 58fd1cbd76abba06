#pragma once
// What the tests of the closing rolls share: a game folder with a story whose last line
// is followed by the set-mode command of a roll and then a click wait (which shows that
// the script went on after the roll), the story's music playing, the frames the script
// drew into, and the player's inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/SystemPictures.h"
#include "tests/screens/OverStoryFixture.h"
#include "tools/sample/SampleSounds.h"
#include "tools/script/ScriptWriter.h"

namespace roll_run {

using over_story::ConfigFields;
using over_story::Session;

inline constexpr size_t kRouteFlagsAt = 0x1BE, kBgmOffAt = 19;

// The message window, one colour all over.
inline constexpr uint32_t kWindowColour = 0x406080;
inline constexpr int kInTheWindowX = 400, kInTheWindowY = 540;

// The story's own last line, shown before the roll.
inline const char* kLastLine = "\x82\xa0";  // one character

struct RollGame {
  Program Game = Program::First;
  uint8_t Mode = ModeCredits1;
  ConfigFields Config;                                        // over the defaults
  std::function<void(const std::filesystem::path&)> Pictures;  // the roll's own
  std::vector<std::string> Music;                              // the roll's music files
  uint32_t FrameCost = 0;                                      // ms of work in each frame
};

// The story: its music, blank pictures in Frame 1 to 4, its last line, the roll, a
// click wait.
inline std::vector<uint8_t> RollScript(Program p, uint8_t mode) {
  ScriptWriter s(p);
  s.PlayBgm(over_story::kMusic, true);
  for (uint8_t frame = 1; frame <= 4; ++frame) s.CreateFrame(frame, 16, 16);
  s.Text(kLastLine);
  s.SetMode(mode);
  s.WaitClick();
  s.End();
  return s.Stored();
}

inline std::unique_ptr<Session> StartGame(const RollGame& g) {
  over_story::SessionOptions o =
      over_story::Folder(g.Game, over_story::With(over_story::Defaults(), g.Config), g.Pictures);
  o.FrameCost = g.FrameCost;
  auto pictures = o.BeforeStart;
  o.BeforeStart = [g, pictures](platform::HeadlessBackend& b, const std::filesystem::path& folder) {
    pictures(b, folder);
    const bool first = g.Game == Program::First;
    testing_support::WriteFile(folder / (over_story::SystemFolder(g.Game) + kWindowBasePicture),
                               over_story::Solid(800, 140, kWindowColour, 32));
    static const std::vector<uint8_t> tune = MakeTitleMusic(1.0);
    for (const std::string& name : g.Music) testing_support::WriteFile(folder / (first ? "bgm" : "bgm2") / name, tune);
    testing_support::WriteFile(folder / (first ? "script" : "script2") / "start.s", RollScript(g.Game, g.Mode));
  };
  auto s = std::make_unique<Session>(GameValuesOf(g.Game), o);
  EXPECT_TRUE(s->Started());
  return s;
}

// The player's left click: down for a frame, up for the next.
inline void Click(Session& s) { over_story::ClickAt(s, 400, 300); }

// The story starts as the title's new game starts it; the player clicks its last line
// away, and the frame that runs the set-mode command enters the roll's mode. The roll's
// object is made in the frame after.
inline void PlayUpToTheRoll(Session& s, uint8_t mode) {
  TheScenario->LoadScript("start.s");
  TheApp->AppMode = ModeScript;
  ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, 100));
  s.Backend().MouseDown(400, 300, platform::KeyLButton);
  ASSERT_TRUE(s.TickUntil([] { return TheApp->AppMode == ModeScript; }, 10));
  s.Backend().MouseUp(400, 300, platform::KeyLButton);
  s.Tick(1);
  ASSERT_EQ(TheApp->AppMode, mode);
  ASSERT_FALSE(TheApp->Modes.ScreenExists(mode));
}

inline int RollState(uint8_t mode) { return TheApp->Modes.ScreenState(mode); }

// Frames until the roll's state is `state` or the roll has ended; true when it is.
inline bool RunToState(Session& s, uint8_t mode, int state, int maxFrames = 100000) {
  for (int i = 0; i < maxFrames && s.Running(); ++i) {
    if (TheApp->AppMode != mode) return false;
    if (RollState(mode) == state) return true;
    s.Tick(1);
  }
  return RollState(mode) == state;
}

// The roll has handed back to the script, which went on to its click wait.
inline bool BackInTheScript(Session& s) {
  return s.TickUntil([] { return TheApp->AppMode == ModeWaitClick; }, 10);
}

inline void PressCtrl(Session& s) { s.PressKey(platform::KeyControl); }
inline void ReleaseCtrl(Session& s) { s.ReleaseKey(platform::KeyControl); }
inline void RightDown(Session& s) { s.Backend().MouseDown(20, 20, platform::KeyRButton); }
inline void RightUp(Session& s) { s.Backend().MouseUp(20, 20, platform::KeyRButton); }

}  // namespace roll_run
