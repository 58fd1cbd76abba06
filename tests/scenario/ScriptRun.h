#pragma once
// A program started headless with scripts in its script folder, run from a script as a
// screen starts the story (load it, store the script mode), one frame at a time. The story
// modes that are not built yet are stood in for by fakes that stay in their mode until the
// test hands control back, as a player's click would.
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/script/ScriptWriter.h"

namespace script_test {

using Scripts = std::vector<std::pair<std::string, ScriptWriter>>;

// Fakes for the given modes, which stay in their mode until the test hands back.
inline std::function<void(ModeTable&)> FakeModes(std::vector<uint8_t> fakes) {
  return [fakes](ModeTable& table) {
    for (uint8_t mode : fakes) table.RegisterStory(mode, [] {});
  };
}

class ScriptRun {
 public:
  ScriptRun(Program game, const Scripts& scripts, std::vector<uint8_t> fakes = {}) {
    testing_support::SessionOptions options;
    options.RegisterModes = FakeModes(std::move(fakes));
    options.BeforeStart = [&scripts, game](platform::HeadlessBackend&, const std::filesystem::path& folder) {
      const std::string dir = game == Program::Second ? "script2" : "script";
      for (const auto& [name, writer] : scripts) testing_support::WriteFile(folder / dir / name, writer.Stored());
    };
    session = std::make_unique<testing_support::Session>(GameValuesOf(game), options);
  }

  // Loads the script and stores the script mode; the first command runs in the next frame.
  void Start(const char* name = "start.s") {
    story().LoadScript(name);
    TheApp->AppMode = ModeScript;
  }
  void Frame(int n = 1) { session->Tick(n); }
  // A faked mode ends as its own step would: the script goes on.
  void Resume() { TheApp->AppMode = ModeScript; }

  Scenario& story() { return *TheScenario; }
  uint8_t Mode() const { return TheApp->AppMode; }
  uint32_t Offset() { return static_cast<uint32_t>(story().ProgramCounter - story().ScriptBase); }
  // The interpreter's reports among the boxes shown (the title the story ends in may
  // report its own missing music).
  std::vector<platform::RecordedBox> Boxes() const {
    std::vector<platform::RecordedBox> reports;
    for (const platform::RecordedBox& box : session->Boxes())
      if (box.caption == "Erorr") reports.push_back(box);
    return reports;
  }

  std::unique_ptr<testing_support::Session> session;
};

}  // namespace script_test
