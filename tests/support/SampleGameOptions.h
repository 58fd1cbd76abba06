#pragma once
// Session options that write a program's sample game into the session's folder before
// the program starts. For suites that link the sample game.
#include <filesystem>
#include <string>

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

}  // namespace testing_support
