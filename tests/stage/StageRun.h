#pragma once
// A program started headless over a game folder holding the test's pictures, sounds,
// content file and configuration file, running a script as a screen starts the story. The
// story modes the script hands over to that are not built yet are stood in for by fakes;
// the scripts end with a click wait, whose fake shows that the script ran to its end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/script/CommandTable.h"
#include "scenario/script/ScriptInterpreter.h"
#include "tests/support/Session.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/script/ScriptWriter.h"

namespace stage_test {

using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The settings the tests change, over zeros elsewhere.
struct Settings {
  uint8_t BgmVolume = 80;
  uint8_t SeVolume = 60;
  uint8_t VoiceVolumes[7] = {70, 65, 60, 55, 45, 40, 35};
  uint8_t BgmOff = 0, SeOff = 0, VoiceOff = 0, SkipMode = 0;
  std::vector<uint32_t> ReadMessages;
};

// The configuration file of the program with these settings.
inline std::vector<uint8_t> ConfigFile(Program program, const Settings& s) {
  auto block = std::make_unique<ConfigBlock>();
  std::memset(block.get(), 0, sizeof(ConfigBlock));
  block->Format = program == Program::Second ? ConfigFormat::Second : ConfigFormat::First;
  block->MessageSpeed = 2;
  block->BgmVolume = s.BgmVolume;
  block->SeVolume = s.SeVolume;
  std::memcpy(block->VoiceVolumes, s.VoiceVolumes, sizeof s.VoiceVolumes);
  block->BgmOff = s.BgmOff;
  block->SeOff = s.SeOff;
  block->VoiceOff = s.VoiceOff;
  block->SkipMode = s.SkipMode;
  for (uint32_t id : s.ReadMessages) block->SetReadFlag(id);
  const auto image = block->FileImage();
  return {image.begin(), image.end()};
}

// A picture of one colour; 32-bit pictures keep the fourth byte.
inline std::vector<uint8_t> SolidBmp(int32_t w, int32_t h, uint32_t pixel, uint16_t bits = 24) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = bits;
  image.pixels.assign(size_t(w) * size_t(h), pixel);
  return bmp::EncodeBmp(image);
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Options {
  Program Game = Program::First;
  Files Data;           // relative paths with '/', below the game folder
  std::string Content;  // the content file's text
  Settings Config;
  std::vector<uint8_t> Fakes;  // story modes stood in for, besides the click wait
};

class StageRun {
 public:
  explicit StageRun(Options options, const ScriptWriter& script) : game_(options.Game) {
    testing_support::SessionOptions session;
    std::vector<uint8_t> fakes = options.Fakes;
    fakes.push_back(ModeWaitClick);
    session.RegisterModes = [fakes](ModeTable& table) {
      for (uint8_t mode : fakes) table.RegisterStory(mode, [] {});
    };
    const std::vector<uint8_t> stored = script.Stored();
    session.BeforeStart = [&](platform::HeadlessBackend&, const std::filesystem::path& folder) {
      const bool second = options.Game == Program::Second;
      testing_support::WriteFile(folder / (second ? "script2" : "script") / "start.s", stored);
      testing_support::WriteFile(folder / "save" / (second ? "Config2.dat" : "Config.dat"),
                                 ConfigFile(options.Game, options.Config));
      testing_support::WriteFile(folder / ContentValuesOf(options.Game).FileName, Bytes(options.Content));
      for (const auto& [path, bytes] : options.Data) {
        std::string p = path;
        if (second) p.insert(p.find('/'), "2");  // bmp2/, chara2/, bgm2/ ...
        testing_support::WriteFile(folder / p, bytes);
      }
    };
    session_ = std::make_unique<testing_support::Session>(GameValuesOf(options.Game), session);
    TheScenario->LoadScript("start.s");
    TheApp->AppMode = ModeScript;
  }

  // Runs frames until the script waits for the click at its end (or a fake takes over);
  // true when it got there.
  bool RunUntil(uint8_t mode = ModeWaitClick, int maxFrames = 400) {
    return session_->TickUntil([mode] { return TheApp->AppMode == mode; }, maxFrames);
  }
  // A faked mode ends as its own step would: the script goes on.
  void Resume() { TheApp->AppMode = ModeScript; }

  testing_support::Session& Session() { return *session_; }
  Scenario& Story() { return *TheScenario; }
  App& Application() { return *TheApp; }
  // Pixel (x, y) of story frame k, 0 outside it or for an empty slot.
  static uint32_t FramePixel(int k, int32_t x, int32_t y) {
    ImageHandle* frame = FrameAt(k);
    const uint32_t* p = frame && frame->GetSurface() ? frame->GetSurface()->PixelAt(x, y) : nullptr;
    return p ? *p : 0;
  }
  static uint32_t BackUpPixel(int32_t x, int32_t y) {
    const uint32_t* p = BackUp && BackUp->GetSurface() ? BackUp->GetSurface()->PixelAt(x, y) : nullptr;
    return p ? *p : 0;
  }

 private:
  Program game_;
  std::unique_ptr<testing_support::Session> session_;
};

// A script writer of the program's own command numbers.
inline ScriptWriter WriterFor(Program game) { return ScriptWriter(game); }

}  // namespace stage_test
