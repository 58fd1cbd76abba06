#pragma once
// What the tests of the museum and the extras pages around it share (scene replay,
// museum, music room, staff screen): a game folder whose pictures give every cell a
// colour of its own, so one pixel tells which look a button shows; the content file's
// scripts, voices and staff; the music tracks; and the player's ways into and through
// the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"
#include "screens/BgmRoomScreen.h"
#include "screens/MuseumScreen.h"
#include "screens/SceneReplayScreen.h"
#include "screens/SideMenu.h"
#include "screens/StaffScreen.h"
#include "tests/screens/OverStoryFixture.h"
#include "tools/script/ScriptWriter.h"

namespace museum_test {

using namespace over_story;

inline constexpr size_t kBgmOffAt = 19, kVoiceOffAt = 21, kUnlockAt = 326, kRouteAt = 446;

// The colours of the pictures. A cell's colour names its screen, its element and its look.
inline constexpr uint32_t kKeyGreen = 0x00FF00;
inline constexpr uint32_t kReplayBase = 0x101010, kMuseumBase = 0x202020, kRoomBase = 0x303030,
                          kStaffBase = 0x181818, kPanel = 0x404040;
inline uint32_t ReplayCell(int scene, int look) { return 0x500000u | uint32_t(look) << 8 | uint32_t(scene); }
inline uint32_t ReplayBack(bool hovered) { return 0x510000u | (hovered ? 1u : 0u); }
inline uint32_t SideCell(int button, int look) { return 0x600000u | uint32_t(look) << 8 | uint32_t(button); }
inline uint32_t TabCell(int tab, int look) { return 0x610000u | uint32_t(look) << 8 | uint32_t(tab); }
inline uint32_t PageCell(int page, int look) { return 0x620000u | uint32_t(look) << 8 | uint32_t(page); }
inline uint32_t DigitColour(int d) { return 0x630000u | uint32_t(d); }
inline constexpr uint32_t kSlotFrame = 0x640000;
inline uint32_t Thumb(int tab, int page, int slot) {
  return 0x700000u | uint32_t(tab) << 12 | uint32_t(page) << 8 | uint32_t(slot);
}
inline uint32_t TrackCell(int look, int track) { return 0x800000u | uint32_t(look) << 8 | uint32_t(track); }
inline uint32_t ToggleRow(int row) { return 0x810000u | uint32_t(row); }
inline uint32_t RoomBack(bool hovered) { return 0x820000u | (hovered ? 1u : 0u); }
inline uint32_t StaffPicture(int entry) { return 0x900000u | uint32_t(entry); }

// Each entry's picture: 300 x 200 wide, so its centring shows.
inline constexpr int kStaffPictureWidth = 300, kStaffPictureHeight = 200;

// The content file the fixture writes: replay scene k plays "replayK.s", museum scene n of
// group g "shGNN.s", exit voices "exitB_K.ogg", staff entry e "staffEE.bmp" named
// "スタッフ" and e, entries 9 to 11 voiced "staffvEE.ogg".
std::string ContentText(Program p);
inline std::string ReplayScript(int scene) { return "replay" + std::to_string(scene) + ".s"; }
std::string MuseumScript(int group, int scene);
inline std::string ExitVoice(int button, int k) {
  return "exit" + std::to_string(button) + "_" + std::to_string(k) + ".ogg";
}
std::string StaffVoice(int entry);

// A game folder for the extras: the configuration, sounds and pictures of every screen,
// the content, the first tracks and the scripts. `more` writes further files.
SessionOptions ExtrasFolder(Program p, const ConfigFields& config,
                            std::function<void(const std::filesystem::path&)> more = {});
std::unique_ptr<Session> Start(Program p, const ConfigFields& config = Defaults(),
                               std::function<void(const std::filesystem::path&)> more = {});

// A script of the program's folder.
void WriteScript(const std::filesystem::path& folder, Program p, const std::string& name, const ScriptWriter& w);
inline std::string ScriptFolder(Program p) { return First(p) ? "script" : "script2"; }
inline std::string MusicFolder(Program p) { return First(p) ? "bgm" : "bgm2"; }
inline std::string VoiceFolder(Program p) { return First(p) ? "voice" : "voice2"; }

// The config fields of unlocked scenes (flat indices 20 g + n) and of a route flag.
ConfigFields Unlocked(const std::vector<int>& scenes);
inline ConfigFields RouteFlag(int flag) { return {{kRouteAt + size_t(flag), 1}}; }

// The title's entry, which leaves its music playing, as the extras are reached.
void EnterFromTheTitle(Session& s);
// The screen of the current mode, made and in its fade-in, shows whole at once: Ctrl
// held for a frame.
void SkipFadeIn(Session& s);
// Enters a screen and cuts its fade-in short.
void Open(Session& s, uint8_t mode);
// The player points at the middle of a rectangle (one frame).
void PointAt(Session& s, const Rect& r);
// Frames run until the screen of the mode has left (AppMode changed or its state went back to 0).
bool RunUntilLeft(Session& s, uint8_t mode, int maxFrames = 400);

inline uint32_t ShownAt(const Rect& r) { return Shown(r.left + 2, r.top + 2); }
// The end of a fade to black run frame by frame: what is left of the old picture.
inline bool NearlyBlack(uint32_t p) { return (p & 0xFF) <= 4 && (p >> 8 & 0xFF) <= 4 && (p >> 16 & 0xFF) <= 4; }
// The name of the music recorded as playing, "" when none.
inline std::string PlayingBgm() { return TheScenario->PlayingBgm.value_or(""); }
inline std::string BgmName() { return TheApp->BgmName; }
// The file the music player or the voice player opened, "" without a player.
std::string MusicFile();
std::string VoiceFile();

}  // namespace museum_test
