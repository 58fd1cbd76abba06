#pragma once
// Session options that write a program's sample game into the session's folder before
// the program starts. For suites that link the sample game.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Session.h"
#include "tools/sample/SampleGame.h"

namespace testing_support {

inline SessionOptions SampleGameOptions(Program program) {
  SessionOptions options;
  options.BeforeStart = [program](platform::HeadlessBackend&, const std::filesystem::path& folder) {
    std::string error;
    ASSERT_TRUE(MakeSampleGame(program, folder, &error)) << error;
  };
  return options;
}

// The sample game, with its closing modes (staff rolls, picture roll, end roll, epilogue)
// stood in for by steps that note the mode and hand straight back to the script: for runs
// about the rest of the story, which the endings' minutes would only slow. The end-to-end
// run plays them.
inline SessionOptions SampleGameWithoutEndings(Program program, std::shared_ptr<std::vector<uint8_t>> entered = {}) {
  SessionOptions options = SampleGameOptions(program);
  options.RegisterModes = [entered](ModeTable& table) {
    for (uint8_t mode : {ModeCredits1, ModeCredits2, ModeCredits3})
      table.RegisterStory(mode, [entered, mode] {
        if (entered) entered->push_back(mode);
        TheApp->AppMode = ModeScript;
      });
  };
  return options;
}

}  // namespace testing_support
