// The interpreter over any script, in a headless program over a temporary game folder:
// fuzz_interpreter runs the first program, fuzz_interpreter2 the second. The first byte
// sets replay mode (bit 0); the rest is the decoded command stream, stored complemented
// as "start.s" and run as a screen starts the story. The message window, its voice start
// and the waits run as the program has them, with Ctrl held and every message passable,
// so each message is written whole with its codes and left at once; every other mode is
// stood in for by a step that goes back to the script in its next frame. The run stops
// when the story ends or after a bounded number of frames. Checked: the program
// counter stays inside the script, the report's box comes at most once and the story has
// ended with it (the boxes of the stage and sound commands let it go on), and every
// laid-out item lies inside its text. Reads outside the script buffer are the sanitizers'
// to find.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "fuzz/support/HeadlessProgram.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/text/TextWalker.h"
#include "tests/support/Session.h"

namespace {

constexpr Program kProgram = fuzz_support::kFuzzedProgram;
constexpr int kFrames = 2000;
std::filesystem::path game;
std::unique_ptr<testing_support::Session> session;

void Fail(const char* what, long got) {
  std::fprintf(stderr, "interpreter: %s (%ld)\n", what, got);
  std::abort();
}

std::filesystem::path ScriptPath(const char* name) { return fuzz_support::ScriptFile(game, name); }

void Put(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::vector<uint8_t> stored(data, data + size);
  for (uint8_t& b : stored) b = uint8_t(~b);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), std::streamsize(size));
}

// Every item of the message's layout, as the window and as the history screens lay it
// out, lies inside the text.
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
  if (TheApp->AppMode == ModeChoice && TheScenario->ChoiceCount == 0) Fail("the choice without options", 0);
  TheApp->AppMode = ModeScript;
}

// The modes the program runs itself here.
bool RunsItself(int mode) {
  return mode == ModeScript || mode == ModeMessage || mode == ModeVoiceStart || mode == ModeWait ||
         mode == ModeWaitClick;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::NoLeakScanPerRun(argc, argv);
  game = fuzz_support::MakeGameFolder("ostrel-interpreter-fuzz");
  // A second script for the chain command: a text and the end.
  const uint8_t next[] = {0, 4, 0, 2, 'o', 'k', 1, 4, 0, 0};
  Put(ScriptPath("next.s"), next, sizeof next);
  testing_support::SessionOptions options;
  options.Folder = game;
  options.RegisterModes = [](ModeTable& table) {
    for (int mode = 0; mode < kModeCount; ++mode)
      if (!RunsItself(mode)) table.RegisterStory(uint8_t(mode), StandIn);
  };
  fuzz_support::StartProgram(session, kProgram, options);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Put(ScriptPath("start.s"), data + 1, size - 1);

  Scenario& s = *TheScenario;
  App& app = *TheApp;
  // What the title leaves: no history, no options, no message; replay mode from its extras.
  app.BacklogCount = 0;
  s.ReplayMode = data[0] & 1;
  s.SubState = 0;
  s.WindowHidden = 0;
  s.SkipActive = s.AutoActive = 0;
  TheFont->CreateFont(24, false);
  // Every message passable and Ctrl held: written whole, left at once, waits cut short.
  ConfigData->SkipMode = 1;
  TheMouse->Ctrl = 1;
  s.LoadScript("start.s");
  app.AppMode = ModeScript;
  // The stage and sound commands have boxes of their own, after which the story goes on:
  // only the interpreter's report ends it. Counted from the boxes this input brought.
  size_t seen = session->Boxes().size(), shown = 0;
  auto reports = [&] {
    const auto& all = session->Boxes();
    for (; seen < all.size(); ++seen) shown += all[seen].caption == "Erorr";
    return shown;
  };

  for (int frame = 0; frame < kFrames; ++frame) {
    if (app.AppMode == ModeTitle || app.AppMode == ModeMuseum) break;
    const bool stepped = app.AppMode == ModeScript;
    if (app.AppMode == ModeMessage && s.SubState == 0) {
      if (!s.MessageText) Fail("the message window without a message", 0);
      LayOut(*s.MessageText);
    }
    app.Tick();  // the frame without the message loop around it, which has nothing to do
    if (!stepped) continue;
    if (s.ScriptSize < 0 || s.ProgramCounter < s.ScriptBase || s.ProgramCounter > s.ScriptEnd())
      Fail("program counter outside the script", long(s.ProgramCounter - s.ScriptBase));
    if (s.ChoiceCount > kChoiceMax) Fail("options", s.ChoiceCount);
    if (app.BacklogCount < 0 || app.BacklogCount > 250) Fail("history count", app.BacklogCount);
    reports();
    if (shown > 1) Fail("the box came again", long(shown));
    if (shown == 1 && app.AppMode != ModeTitle && app.AppMode != ModeMuseum)
      Fail("the story went on after the box", app.AppMode);
  }
  fuzz_support::ForgetStoryTexts(s);
  return 0;
}
