#pragma once
// Everything that differs between the two programs, chosen once by each program's main
// (tests pick either): each layer's own values and the layers that fill the mode table.
#include <functional>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/EngineValues.h"
#include "engine/core/Program.h"
#include "engine/files/DataFolders.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/ContentShape.h"

struct GameValues {
  Program Id = Program::First;
  EngineValues Engine;
  DataFolderNames Folders = kFirstProgramFolders;
  ScenarioValues Story;
  ContentValues Content;  // the content file and the shape of its tables
  // Run in order at window creation, right after the application object is made; each
  // registers the story modes or the screens of one layer, and its hooks into App.
  std::vector<std::function<void(App&)>> ModeRegistrars;
};

GameValues GameValuesOf(Program program);
// Hands each layer its part of the values.
void InstallGameValues(const GameValues& values);
const GameValues& TheGameValues();
