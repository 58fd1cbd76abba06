#pragma once
// A temporary game folder for one test, made the current directory, removed afterwards.
#include "tests/support/TempGameFolder.h"

class TempGameFolder : public testing_support::TempGameFolder {
 public:
  TempGameFolder() : testing_support::TempGameFolder("ostrel-scenario") {}
};
