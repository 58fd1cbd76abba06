#pragma once
// A program started headless with the pictures and the script of a test in its folders,
// running the script as a screen starts the story: the script loaded, the script mode
// stored, one frame at a time on virtual time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/script/ScriptWriter.h"

namespace modes_test {

// A file below the game folder, by its path with slashes.
using GameFile = std::pair<std::string, std::vector<uint8_t>>;

// Pictures for the fixtures: one colour all over, or a 32-bit picture whose fourth byte is
// its opacity.
std::vector<uint8_t> Solid(int32_t w, int32_t h, uint32_t rgb);
std::vector<uint8_t> Solid32(int32_t w, int32_t h, uint32_t argb);
// A picture whose every pixel tells its own place (width below 8192, height below 1792,
// so no pixel is the green key): CoordColour, read back by CoordOf.
std::vector<uint8_t> Coords(int32_t w, int32_t h);
uint32_t CoordColour(int32_t x, int32_t y);
struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
Point CoordOf(uint32_t pixel);
// An 8-bit grey mask.
std::vector<uint8_t> Grey(int32_t w, int32_t h, uint8_t level);

// The message window the stage modes restore: 800 x 140, opaque.
inline constexpr uint32_t kWindowColour = 0x203040;
GameFile WindowPicture(Program game);

// The game's folder for pictures ("bmp/", "bmp2/") and interface pictures.
std::string PictureFolder(Program game);
std::string SystemFolder(Program game);

class StageRun {
 public:
  StageRun(Program game, const ScriptWriter& script, std::vector<GameFile> files = {},
           testing_support::SessionOptions options = {});

  // The script's first command runs in the next frame.
  void Start();
  void Frame(int n = 1) { session->Tick(n); }
  // Frames until the mode is current (at most `limit`); true when it is.
  bool FramesUntilMode(uint8_t mode, int limit = 50);
  void Advance(uint32_t ms) { session->AdvanceTime(ms); }
  // A left click as a player makes it: the button held through one frame, let go before
  // the next.
  void ClickFrame(int x = 400, int y = 300);

  uint8_t Mode() const { return TheApp->AppMode; }
  Scenario& Story() const { return *TheScenario; }
  uint32_t Back(int x, int y) const { return session->BackBufferPixel(x, y) & 0xFFFFFF; }
  // Pixel of a Frame slot; 0xFFFFFFFF for an empty slot or a point outside it.
  static uint32_t FramePixel(int frame, int x, int y);
  static uint32_t PixelOf(ImageHandle* picture, int x, int y);

  Program game;
  std::unique_ptr<testing_support::Session> session;
};

// The script writer of the game.
ScriptWriter Script(Program game = Program::First);
// A pan, its fields named.
struct PanMove {
  uint8_t frame = 2, easing = 0, draw = 0;
  int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  uint32_t ms = 1000;
};
void Pan(ScriptWriter& w, const PanMove& p);
using SpriteValues = ScriptWriter::SpriteValues;

}  // namespace modes_test
