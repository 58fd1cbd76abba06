#pragma once
// Everything that differs between the two programs, chosen once by each program's main
// (tests pick either): each layer's own values and the screens that fill the mode table.
#include <functional>
#include <vector>

#include "engine/core/EngineValues.h"
#include "engine/core/ModeTable.h"
#include "engine/files/DataFolders.h"
#include "scenario/ScenarioValues.h"

enum class Game { Vellmora, Orvandel };

struct GameValues {
  Game Id = Game::Vellmora;
  EngineValues Engine;
  DataFolderNames Folders = kFirstProgramFolders;
  ScenarioValues Story;
  // Run in order at window creation, right after the application object is made; each
  // registers the screens or story modes of one layer.
  std::vector<std::function<void(ModeTable&)>> ModeRegistrars;
};

GameValues GameValuesOf(Game game);
// Hands each layer its part of the values.
void InstallGameValues(const GameValues& values);
const GameValues& TheGameValues();
