#pragma once
// A program started headless over a game folder that holds a story script and the
// message window's pictures, each filled with a colour of its own (the parts and glyph
// sheets cell by cell), with a face that draws every character as a full box of its
// cell. The story starts as a new game does: the script loaded, the script mode stored.
// The player's input goes in through the window's events.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Program.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tests/support/WindowPictures.h"
#include "tools/script/ScriptWriter.h"

namespace message_test {

// Colours of the fixture's pictures (opaque).
using testing_support::ButtonColour;
using testing_support::GaijiColour;
using testing_support::IconColour;
using testing_support::kPlateColour;
using testing_support::kWindowColour;
// The glyph face draws characters in the ink and their shadow in black; a full box of
// white comes out as 254 in each channel.
inline constexpr uint32_t kInk = 0xFEFEFE;
inline constexpr int32_t kGlyph = 24;

// The configuration the player left from an earlier session.
struct Settings {
  uint8_t MessageSpeed = 2;
  uint8_t SkipMode = 0;
  uint8_t EffectSkip = 0;
  uint8_t SeOff = 0;
  uint8_t VoiceOff = 0;
  std::vector<uint32_t> ReadMessages;  // ids whose read flag is set
};

struct StoryOptions {
  Program Game = Program::First;
  Settings Config;
  // Voice files (voice folder) and sound effects (se folder) to write, each a short sound.
  std::vector<std::string> Voices;
  std::vector<std::string> Effects;
  // Anything else the test puts into the game folder.
  std::function<void(const std::filesystem::path&)> Files;
  // Registered after the program's own modes (stand-ins for screens not built yet).
  std::function<void(ModeTable&)> RegisterModes;
};

// A voice or effect of `ms` milliseconds.
std::vector<uint8_t> ShortSound(uint32_t ms = 100);

class MessageStory {
 public:
  explicit MessageStory(const ScriptWriter& script, StoryOptions options = {});
  ~MessageStory();

  testing_support::Session& Session() { return *session_; }
  Scenario& Story() { return *TheScenario; }
  uint8_t Mode() const { return TheApp->AppMode; }
  uint8_t State() const { return TheScenario->SubState; }

  // Loads start.s and stores the script mode; the first command runs in the next frame.
  void Start();
  void Frame(int n = 1) { session_->Tick(n); }
  // Frames until the message window waits for the player (or the limit passes).
  bool UntilWaiting(int maxFrames = 2000);
  // Frames until the mode is `mode`.
  bool UntilMode(uint8_t mode, int maxFrames = 2000);

  // The left button goes down at (x, y) and a frame sees it; the release comes with the
  // next frame.
  void Click(int x = 400, int y = 300);
  void RightClick(int x = 400, int y = 300);
  // A key pressed, a frame run, the key let go (seen by the next frame).
  void Key(uint32_t key);
  void MoveMouse(int x, int y) { session_->MoveMouse(x, y); }

  // Pixels of the back buffer (0x00RRGGBB).
  uint32_t Pixel(int x, int y) const { return session_->BackBufferPixel(x, y) & 0xFFFFFF; }
  bool Inked(int x, int y) const { return Pixel(x, y) == kInk; }
  // The x of the first inked pixel on row y from x0 on, -1 when none before x1.
  int FirstInk(int y, int x0 = 0, int x1 = 800) const;

 private:
  std::unique_ptr<testing_support::Session> session_;
};

// The pixel at the middle of window button n (1 to 8).
Rect ButtonRect(int n);
inline int ButtonX(int n) { return (ButtonRect(n).left + ButtonRect(n).right) / 2; }
inline int ButtonY(int n) { return (ButtonRect(n).top + ButtonRect(n).bottom) / 2; }

// Shift-JIS from UTF-8 source text.
std::string Sjis(const char* utf8);

}  // namespace message_test
