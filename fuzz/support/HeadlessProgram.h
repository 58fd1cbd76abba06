#pragma once
// What the fuzzers that run a whole program share: its headless start over a temporary
// game folder, torn down with the folder when the fuzzer exits, and libFuzzer told not
// to look for leaks after every run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/message/MessageTyping.h"
#include "tests/support/Session.h"

namespace fuzz_support {

// A fuzzer target is built once per program; the second's defines FUZZ_SECOND_PROGRAM.
#ifdef FUZZ_SECOND_PROGRAM
inline constexpr Program kFuzzedProgram = Program::Second;
#else
inline constexpr Program kFuzzedProgram = Program::First;
#endif

// A file of the program's script folder below the game folder.
inline std::filesystem::path ScriptFile(const std::filesystem::path& game, const char* name) {
  std::string folder = GameValuesOf(kFuzzedProgram).Folders[0];
  folder.pop_back();  // its backslash
  return game / folder / name;
}

// The boxes that most runs show stay on record in the headless backend: taken for a leak
// of every run, they would make libFuzzer scan the whole heap after each one. Leaks are
// still looked for when the program is torn down at exit.
inline void NoLeakScanPerRun(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static char noLeakScan[] = "-detect_leaks=0";
  args.insert(args.begin() + 1, noLeakScan);
  args.push_back(nullptr);
  *argc = int(args.size() - 1);
  *argv = args.data();
}

// A new folder under the temporary folder, its name starting with the tag.
inline std::filesystem::path MakeGameFolder(const std::string& tag) {
  std::string pattern = "/tmp/" + tag + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The program started over the folder (options.Folder); the session and the folder go
// at exit.
inline void StartProgram(std::unique_ptr<testing_support::Session>& session, Program program,
                         testing_support::SessionOptions options) {
  static std::unique_ptr<testing_support::Session>* kept = nullptr;
  static std::filesystem::path folder;
  kept = &session;
  folder = options.Folder;
  // libFuzzer writes its crash files into the working folder, which the session moves.
  const std::filesystem::path here = std::filesystem::current_path();
  session = std::make_unique<testing_support::Session>(GameValuesOf(program), options);
  std::filesystem::current_path(here);
  if (!session->Started()) {
    std::fprintf(stderr, "the program did not start\n");
    std::abort();
  }
  std::atexit([] {
    kept->reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

// The story's texts of the run that ended, so that libFuzzer sees no memory of one input
// left behind when the next begins.
inline void ForgetStoryTexts(Scenario& s) {
  s.ChoiceCount = 0;
  s.MessageText.reset();
  s.SpeakerName.reset();
  s.Typing.reset();
  for (auto& text : s.ChoiceTexts) text.reset();
}

}  // namespace fuzz_support
