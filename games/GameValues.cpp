#include "games/GameValues.h"

#include "screens/NoticeModes.h"

namespace {
GameValues& Current() {
  static GameValues values = GameValuesOf(Game::Vellmora);
  return values;
}
}  // namespace

GameValues GameValuesOf(Game game) {
  GameValues v;
  v.Id = game;
  const bool second = game == Game::Orvandel;
  v.Engine = second ? SecondProgramEngineValues() : FirstProgramEngineValues();
  v.Folders = second ? kSecondProgramFolders : kFirstProgramFolders;
  v.Story = second ? SecondProgramScenarioValues() : FirstProgramScenarioValues();
  v.ModeRegistrars = {RegisterNoticeScreens};
  return v;
}

void InstallGameValues(const GameValues& values) {
  Current() = values;
  SetEngineValues(values.Engine);
  SetScenarioValues(values.Story);
}

const GameValues& TheGameValues() { return Current(); }
