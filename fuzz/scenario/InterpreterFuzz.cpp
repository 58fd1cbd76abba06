// The interpreter over any script: the first byte picks the program (bit 7) and replay
// mode (bit 6); the rest is the decoded command stream, stored complemented as
// "start.s". Every mode but the script's own is stood in for by a step that goes back to
// the script in its next frame (the message window's stand-in lays the message out and
// counts it, as the window does). The run stops when the story ends or after a bounded
// number of frames. Checked: the program counter stays inside the script, the box comes
// at most once and the story has ended with it, and every laid-out item lies inside its
// text. Reads outside the script buffer are the sanitizers' to find.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/script/ScriptInterpreter.h"
#include "scenario/text/TextWalker.h"

namespace {

constexpr int kFrames = 3000;
std::filesystem::path root;
platform::HeadlessBackend* backend = nullptr;

void Fail(const char* what, long got) {
  std::fprintf(stderr, "interpreter: %s (%ld)\n", what, got);
  std::abort();
}

void Put(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::vector<uint8_t> stored(data, data + size);
  for (uint8_t& b : stored) b = uint8_t(~b);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), std::streamsize(size));
}

void UseProgram(bool second) {
  SetScenarioValues(second ? SecondProgramScenarioValues() : FirstProgramScenarioValues());
  TheDataFolders = std::make_unique<DataFolders>(second ? kSecondProgramFolders : kFirstProgramFolders);
  TheDataFolders->ResolveAll();
}

// The message window's stand-in: every item of the layout lies inside the text.
void LayOut(const std::string& text) {
  for (bool history : {false, true}) {
    TextLayout layout;
    if (history) {
      layout.OneByte = OneByteRule::LimitOnly;
      layout.Gaiji = false;
      layout.Ruby = false;
    }
    TextWalker walker(text, layout);
    TextItem item;
    size_t items = 0;
    while (walker.Next(item)) {
      if (item.Offset + item.Bytes > text.size()) Fail("item past the text", long(item.Offset));
      if (++items > 2 * text.size() + 2) Fail("layout does not end", long(items));
    }
  }
}

void StandIn() {
  if (TheApp->AppMode == ModeMessage) {
    LayOut(TheScenario->MessageText);
    ++TheApp->BacklogCount;
  }
  TheApp->AppMode = ModeScript;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/ostrel-interpreter-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  root = pattern;
  const std::filesystem::path here = std::filesystem::current_path();
  platform::SetGameFolder(root);
  std::filesystem::current_path(here);
  auto headless = std::make_unique<platform::HeadlessBackend>();
  backend = headless.get();
  platform::SetBackend(std::move(headless));
  // A second script for the chain command: a text and the end.
  const uint8_t next[] = {0, 4, 0, 2, 'o', 'k', 1, 4, 0, 0};
  for (const char* folder : {"script", "script2"}) Put(root / folder / "next.s", next, sizeof next);
  UseProgram(false);
  ResetConfig();
  CreatePictureSlots();
  TheApp = std::make_unique<App>(WindowHandle{1}, InstanceHandle{});
  for (int mode = 0; mode < kModeCount; ++mode)
    if (mode != ModeScript) TheApp->Modes.RegisterStory(uint8_t(mode), StandIn);
  TheScenario = std::make_unique<Scenario>(WindowHandle{1});
  std::atexit([] {
    TheScenario.reset();
    TheApp.reset();
    DestroyPictureSlots();
    ConfigData.reset();
    TheDataFolders.reset();
    ClearBaseDir();
    platform::ClearBackend();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool second = (data[0] & 0x80) != 0;
  UseProgram(second);
  Put(root / (second ? "script2" : "script") / "start.s", data + 1, size - 1);

  Scenario& s = *TheScenario;
  App& app = *TheApp;
  app.BacklogCount = 0;
  s.ReplayMode = (data[0] & 0x40) ? 1 : 0;
  s.ChoiceCount = 0;
  s.MessageText.clear();
  s.LoadScript("start.s");
  app.AppMode = ModeScript;
  const size_t boxes = backend->Boxes().size();
  const CommandTable& table = second ? SecondProgramCommands() : FirstProgramCommands();

  for (int frame = 0; frame < kFrames; ++frame) {
    if (app.AppMode == ModeTitle || app.AppMode == ModeMuseum) break;
    if (app.AppMode != ModeScript) {
      StandIn();
      continue;
    }
    RunScriptCommand(s, table);
    if (s.ScriptSize < 0 || s.ProgramCounter < s.ScriptBase || s.ProgramCounter > s.ScriptEnd())
      Fail("program counter outside the script", long(s.ProgramCounter - s.ScriptBase));
    if (s.ChoiceCount > kChoiceMax) Fail("options", s.ChoiceCount);
    if (app.BacklogCount < 0 || app.BacklogCount > 250) Fail("history count", app.BacklogCount);
    const size_t shown = backend->Boxes().size() - boxes;
    if (shown > 1) Fail("the box came again", long(shown));
    if (shown == 1 && app.AppMode != ModeTitle && app.AppMode != ModeMuseum)
      Fail("the story went on after the box", app.AppMode);
  }
  return 0;
}
