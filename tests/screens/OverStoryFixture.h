#pragma once
// What the tests of the screens opened over a story share: a game folder with the
// sounds those screens play and the configuration file they start from, the story's
// picture under them, the player's clicks, and the sounds that play.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/OggSound.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/ScreensOverStory.h"
#include "tests/support/Session.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleSounds.h"

namespace over_story {

using testing_support::Session;
using testing_support::SessionOptions;

// The story's picture under the screen, one colour all over.
inline constexpr uint32_t kStoryColour = 0x3060A0;

inline bool First(Program p) { return p == Program::First; }
inline std::string SystemFolder(Program p) { return First(p) ? "system/" : "system2/"; }

// Bytes of the configuration file: zeros except where `fields` says.
using ConfigFields = std::vector<std::pair<size_t, uint8_t>>;
inline std::vector<uint8_t> ConfigFile(Program p, const ConfigFields& fields) {
  std::vector<uint8_t> bytes(First(p) ? kFirstConfigSize : kSecondConfigSize, 0);
  for (const auto& [offset, value] : fields) bytes[offset] = value;
  return bytes;
}
inline std::string ConfigName(Program p) { return First(p) ? "Config.dat" : "Config2.dat"; }

// Offsets in the file.
inline constexpr size_t kFullScreenAt = 0, kSpeedAt = 1, kSkipModeAt = 2, kMusicAt = 4, kEffectsAt = 5,
                        kVoicesAt = 6, kEffectSkipAt = 18, kSeOffAt = 20;
// Every volume at 50, the speed at 2, as a first start leaves them.
inline ConfigFields Defaults() {
  ConfigFields f{{kSpeedAt, 2}, {kMusicAt, 50}, {kEffectsAt, 50}};
  for (size_t i = 0; i < 10; ++i) f.push_back({kVoicesAt + i, 50});
  return f;
}
inline ConfigFields With(ConfigFields f, const ConfigFields& more) {
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Effect names of the story's own sounds.
inline constexpr const char* kMusic = "m05.ogg";
inline constexpr const char* kVoice = "v0001.ogg";
inline constexpr const char* kEffect = "se001.ogg";
// The select and back clicks differ in length, so a player tells which one it plays.
inline const double kSelectSeconds = 0.12, kBackSeconds = 0.16;

// The game folder: the configuration file, the sounds, and the screen's pictures.
inline SessionOptions Folder(Program p, const ConfigFields& config,
                             std::function<void(const std::filesystem::path&)> pictures) {
  SessionOptions o;
  // The story has no list to show: its choice stands still under the screen.
  o.RegisterModes = [](ModeTable& t) { t.RegisterStory(ModeChoice, [] {}); };
  o.BeforeStart = [p, config, pictures](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    // Encoded once for every session of the run.
    static const std::vector<uint8_t> tune = MakeTitleMusic(2.0), select = MakeSelectClick(), back = MakeBackClick();
    const bool first = First(p);
    const std::filesystem::path se = folder / (first ? "se" : "se2");
    testing_support::WriteFile(folder / (first ? "bgm" : "bgm2") / kMusic, tune);
    testing_support::WriteFile(folder / (first ? "voice" : "voice2") / kVoice, tune);
    testing_support::WriteFile(se / kEffect, tune);
    testing_support::WriteFile(se / "se075.ogg", select);
    testing_support::WriteFile(se / "se076.ogg", back);
    testing_support::WriteFile(folder / "save" / ConfigName(p), ConfigFile(p, config));
    if (pictures) pictures(folder);
  };
  return o;
}

inline std::vector<uint8_t> Solid(int32_t w, int32_t h, uint32_t rgb, int bits = 24) {
  Canvas c(w, h);
  c.FillRect(0, 0, w, h, rgb, 0xFF);
  return EncodeBmp(c.Pixels(), bits);
}

inline uint32_t Shown(int x, int y) { return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }

inline void PaintStory() {
  const Rect whole{0, 0, 800, 600};
  BackBuffer->GetSurface()->Fill(kStoryColour, &whole);
}

// The story runs in `from` with its picture on the screen when the player opens the
// screen of `mode` over it, as the message window's buttons do; the next frame makes it.
inline void OpenOverStory(Session& s, uint8_t from, uint8_t mode) {
  s.EnterMode(from);
  PaintStory();
  OpenScreenOverStory(mode);
  s.Tick(1);
}

// The story's sounds: music, a voice, and effects on channels 0 and 2, each at the
// configured volume; channel 1 is the clicks'.
inline void PlayStorySounds() {
  const ConfigBlock& c = *ConfigData;
  ReplaceBgm(kMusic, false, c.BgmVolume, true);
  ReplaceVoice(kVoice, false, c.VoiceVolumes[0], true);
  ReplaceSe(0, kEffect, false, c.SeVolume, true);
  ReplaceSe(1, kEffect, false, c.SeVolume, true);
  ReplaceSe(2, kEffect, false, c.SeVolume, true);
}

// The volume a player's buffer plays at, in hundredths of a decibel; 1 without one.
inline int32_t VolumeOf(OggSound* player) {
  int32_t v = 1;
  if (player && player->Buffer()) player->Buffer()->GetVolume(&v);
  return v;
}
inline int32_t Percent(int32_t p) { return OggSound::PercentToVolume(p); }

// The click now on channel 1: its length in seconds, 0 for none.
inline double ClickLength() { return SeChannel[1] ? SeChannel[1]->GetTotalTime() : 0.0; }

// The player's left click: pressed for one frame, released in the next.
inline void ClickAt(Session& s, int x, int y) {
  s.Backend().MouseDown(x, y, platform::KeyLButton);
  s.Tick(1);
  s.Backend().MouseUp(x, y, platform::KeyLButton);
  s.Tick(1);
}
inline void RightClick(Session& s) {
  s.Backend().MouseDown(20, 20, platform::KeyRButton);
  s.Tick(1);
  s.Backend().MouseUp(20, 20, platform::KeyRButton);
  s.Tick(1);
}
struct Point {
  int x, y;
};
inline Point Centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
inline void ClickOn(Session& s, const Rect& r) { ClickAt(s, Centre(r).x, Centre(r).y); }

// The configuration file as it is on disk now.
inline std::vector<uint8_t> Saved(const Session& s, Program p) {
  return testing_support::ReadFile(s.SavePath(ConfigName(p)));
}

}  // namespace over_story
