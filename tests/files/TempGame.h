#pragma once
// A temporary game folder made the current directory for one test, with a fresh BaseDir.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/BaseDir.h"
#include "tests/support/TempGameFolder.h"

class TempGame : public testing_support::TempGameFolder {
 public:
  TempGame() : TempGameFolder("ostrel-files", "game") { ClearBaseDir(); }
  ~TempGame() { ClearBaseDir(); }
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
