#pragma once
// What the tests of the extras screens share: a game folder written before the program
// starts (pictures whose every look has a colour of its own, so one pixel tells which
// look a button shows; a content file; the configuration with its CG-seen flags), a
// hand's clicks, and reaching a screen's input step.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "tests/support/Session.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"

namespace extras_test {

using testing_support::Session;
using testing_support::SessionOptions;

inline bool First(Program p) { return p == Program::First; }
inline const char* ProgramName(Program p) { return First(p) ? "first" : "second"; }
inline std::string SystemFolder(Program p) { return First(p) ? "system/" : "system2/"; }
inline std::string PictureFolder(Program p) { return First(p) ? "bmp/" : "bmp2/"; }

// A picture of one colour, with rectangles of others drawn over it.
struct Fill {
  Rect at;
  uint32_t rgb;
};
inline std::vector<uint8_t> Picture(int32_t w, int32_t h, uint32_t ground, const std::vector<Fill>& fills = {}) {
  Canvas c(w, h);
  c.FillRect(0, 0, w, h, ground);
  for (const Fill& f : fills) c.FillRect(f.at.left, f.at.top, f.at.right, f.at.bottom, f.rgb);
  return EncodeBmp(c.Pixels(), 24);
}
inline Rect At(int32_t x, int32_t y, int32_t w, int32_t h) { return Rect{x, y, x + w, y + h}; }

// What the game folder holds before the program starts.
struct Folder {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::string content;                          // the content file's text
  std::vector<uint32_t> seen;                   // CG-seen flags set in the configuration
  bool effectSkip = false;
  std::function<void(ModeTable&)> modes;        // stand-ins for screens not built here
};

inline SessionOptions Options(Program p, Folder folder) {
  SessionOptions o;
  o.BeforeStart = [p, folder](platform::HeadlessBackend&, const std::filesystem::path& game) {
    for (const auto& [name, bytes] : folder.files) testing_support::WriteFile(game / name, bytes);
    const std::string& text = folder.content;
    testing_support::WriteFile(game / (First(p) ? "content.txt" : "content2.txt"),
                               std::vector<uint8_t>(text.begin(), text.end()));
    std::vector<uint8_t> config(First(p) ? kFirstConfigSize : kSecondConfigSize, 0);
    config[1] = 2;
    config[4] = config[5] = 50;
    config[18] = folder.effectSkip;
    for (uint32_t flag : folder.seen) config[0x1C6 + flag] = 1;
    testing_support::WriteFile(game / "save" / (First(p) ? "Config.dat" : "Config2.dat"), config);
  };
  o.RegisterModes = folder.modes;
  return o;
}

inline int StateOf(uint8_t mode) { return TheApp->Modes.ScreenState(mode); }
inline uint32_t Shown(int32_t x, int32_t y) { return *BackBuffer->GetSurface()->PixelAt(x, y) & 0xFFFFFF; }
inline uint32_t Shown(const Rect& r) { return Shown(r.left + 3, r.top + 3); }
inline uint32_t InFrame(int slot, int32_t x, int32_t y) {
  ImageHandle* f = FrameAt(slot);
  const uint32_t* p = f && f->GetSurface() ? f->GetSurface()->PixelAt(x, y) : nullptr;
  return p ? *p & 0xFFFFFF : 0;
}

// Runs the screen of the mode to its input step with Ctrl held, so that its fade-in ends
// with its picture copied whole; Ctrl is let go there.
inline bool SkipToInput(Session& s, uint8_t mode, int input = 2) {
  s.PressKey(platform::KeyControl);
  const bool reached = s.TickUntil([&] { return StateOf(mode) == input; }, 400);
  s.ReleaseKey(platform::KeyControl);
  s.Pump();
  return reached;
}
// Enters the mode as from another screen and runs it to its input step.
inline bool ReachInput(Session& s, uint8_t mode, int input = 2) {
  s.EnterMode(mode);
  return SkipToInput(s, mode, input);
}

// A left click as a hand gives it at the point: down for a frame, then up for a frame.
inline void ClickAt(Session& s, int32_t x, int32_t y, uint32_t button = platform::KeyLButton) {
  s.Backend().MouseDown(x, y, button);
  s.Tick(1);
  s.Backend().MouseUp(x, y, button);
  s.Tick(1);
}
inline void ClickOn(Session& s, const Rect& r, uint32_t button = platform::KeyLButton) {
  ClickAt(s, r.left + 5, r.top + 5, button);
}

// A screen not built here: it only counts its frames.
struct ProbeScreen {
  uint8_t State = 0;
  uint32_t Start = 0;
  int Frames = 0;
  void Tick(WindowHandle) { ++Frames; }
};

}  // namespace extras_test
