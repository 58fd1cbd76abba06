#pragma once
// A program started headless over a game folder holding the story's scripts, a start of
// the configuration and interface pictures whose every cell has a colour of its own (so
// one pixel tells which cell is drawn), run from a script as a screen starts the story.
// Input goes through the backend as a player gives it: a key or button held over a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/ogg/OggWriter.h"
#include "tools/script/ScriptWriter.h"

namespace story_test {

// Looks of the choice bars, window buttons and special glyphs in the fixture pictures.
constexpr uint32_t BarColour(int look) { return 0x204060u + 0x202020u * uint32_t(look); }
constexpr uint32_t ButtonColour(int button, int row) { return uint32_t(button) << 20 | 0x0800u | uint32_t(row + 1) << 4; }
constexpr uint32_t GaijiColour(int n, int row) { return 0x700000u | uint32_t(n) << 8 | uint32_t(row + 1); }
// The six face icons of the backlog's sheet, 100 wide but the last, 96.
constexpr uint32_t IconColour(int cell) { return 0x600000u + 0x001100u * uint32_t(cell + 1); }
constexpr uint32_t kWindowColour = 0x303030;
constexpr uint32_t kPlateColour = 0x505050;
constexpr int kGaijiCells = 16;

struct StoryFiles {
  std::vector<std::pair<std::string, ScriptWriter>> Scripts;
  // The first bytes of the configuration file (settings), the rest left at the defaults.
  std::vector<uint8_t> Config;
  // More files below the game folder (slashes), e.g. the content file.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> Extra;
};

// The configuration's first bytes: full screen, text speed, skip mode.
inline std::vector<uint8_t> ConfigStart(uint8_t speed, uint8_t skipMode) { return {0, speed, skipMode}; }
// The settings up to the voices' switch: text speed, the seven voice volumes, voices off.
inline std::vector<uint8_t> ConfigVoices(uint8_t speed, std::vector<uint8_t> volumes, uint8_t voiceOff) {
  std::vector<uint8_t> c = {0, speed, 0, 0, 50, 50};
  volumes.resize(10, 50);
  c.insert(c.end(), volumes.begin(), volumes.end());
  c.insert(c.end(), {0, 0, 0, 0, 0, voiceOff});
  return c;
}

// A voice of so many frames at 44100 Hz, its length telling it apart.
inline std::vector<uint8_t> VoiceFile(uint32_t frames) {
  return oggwriter::EncodeOggVorbis(oggwriter::MakeTone(frames, 2, 44100, 440), 2, 44100);
}
inline std::string VoicePath(Program program, const std::string& name) {
  return (program == Program::Second ? "voice2/" : "voice/") + name;
}

inline std::vector<uint8_t> Picture(int w, int h, uint32_t (*colour)(int x, int y)) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = 32;
  image.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | colour(x, y);
  return bmp::EncodeBmp(image);
}

inline void WritePictures(Program program, const std::filesystem::path& folder) {
  const std::string dir = program == Program::Second ? "system2/" : "system/";
  // First program: bars 534 wide in rows 41 apart; second: 545 wide, 40 apart.
  const bool first = program == Program::First;
  auto write = [&](const char* name, std::vector<uint8_t> bytes) { testing_support::WriteFile(folder / (dir + name), bytes); };
  if (first)
    write("select_base.bmp", Picture(534, 123, [](int, int y) { return BarColour(y / 41); }));
  else
    write("select_base.bmp", Picture(545, 80, [](int, int y) { return BarColour(y / 40); }));
  write("win_parts.bmp", Picture(285, 92, [](int x, int y) {
          static constexpr int kCellX[] = {0, 60, 120, 180, 201, 222, 243, 264, 285};
          int b = 0;
          while (x >= kCellX[b + 1]) ++b;
          return ButtonColour(b + 1, y / 23);
        }));
  write("window_base.bmp", Picture(800, 140, [](int, int) { return kWindowColour; }));
  write("window_base02.bmp", Picture(200, 50, [](int, int) { return kPlateColour; }));
  write("gaiji.bmp", Picture(24 * kGaijiCells, 50, [](int x, int y) { return GaijiColour(x / 24, y / 25); }));
  // The backlog's pictures lie in the first program's folder for both programs.
  testing_support::WriteFile(folder / "system/SD.bmp", Picture(596, 120, [](int x, int) { return IconColour(x / 100); }));
  testing_support::WriteFile(folder / "system/rog.bmp", Picture(44, 600, [](int x, int) { return x < 16 ? 0x101010u : 0x404040u; }));
}

class StoryRun {
 public:
  StoryRun(Program program, const StoryFiles& files) : program_(program) {
    testing_support::SessionOptions options;
    options.BeforeStart = [&files, program](platform::HeadlessBackend&, const std::filesystem::path& folder) {
      const std::string scripts = program == Program::Second ? "script2/" : "script/";
      for (const auto& [name, writer] : files.Scripts) testing_support::WriteFile(folder / (scripts + name), writer.Stored());
      if (!files.Config.empty()) testing_support::WriteFile(folder / "save" / (program == Program::Second ? "Config2.dat" : "Config.dat"), files.Config);
      for (const auto& [name, bytes] : files.Extra) testing_support::WriteFile(folder / name, bytes);
      WritePictures(program, folder);
    };
    session = std::make_unique<testing_support::Session>(GameValuesOf(program), options);
  }

  // Loads the script and stores the script mode, as a screen starts the story.
  void Start(const char* name = "start.s") {
    TheScenario->LoadScript(name);
    TheApp->AppMode = ModeScript;
  }
  void Frame(int n = 1) { session->Tick(n); }
  bool Until(const std::function<bool()>& done, int frames = 2000) { return session->TickUntil(done, frames); }
  // A mode and the story's state in it.
  bool UntilMode(uint8_t mode, int subState = -1) {
    return Until([&] { return TheApp->AppMode == mode && (subState < 0 || TheScenario->SubState == subState); });
  }

  // A key held over one frame, let go in the next.
  void Press(uint32_t key) {
    session->PressKey(key);
    Frame();
    session->ReleaseKey(key);
  }
  // A button held over one frame at (x, y).
  void Click(int x, int y, uint32_t button = platform::KeyLButton) {
    session->Backend().MouseDown(x, y, button);
    Frame();
    session->Backend().MouseUp(x, y, button);
  }
  void Move(int x, int y) {
    session->MoveMouse(x, y);
    Frame();
  }
  void Wheel(int notches) {
    session->Wheel(notches);
    Frame();
  }

  uint32_t Pixel(int x, int y) const { return session->BackBufferPixel(x, y) & 0xFFFFFF; }
  Scenario& story() { return *TheScenario; }
  uint8_t Mode() const { return TheApp->AppMode; }
  Program program() const { return program_; }

  std::unique_ptr<testing_support::Session> session;

 private:
  Program program_;
};

}  // namespace story_test
