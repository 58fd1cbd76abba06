/*
 * Starts the title music and records its name in the scenario on each call, in App's BgmName only
 * on request; TitleScreen::StartTitleMusic later compares the two names.
 */
#include "screens/TitleMusic.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"

void StartTitleMusicAnew(bool recordBgmName) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  // With music switched off the names are still the title's.
  ReplaceBgm(kTitleMusic, config.BgmOff == 1, config.BgmVolume, true);
  Need(TheScenario, "TheScenario").PlayingBgm = kTitleMusic;
  if (recordBgmName) SetNameField(Need(TheApp, "TheApp").BgmName, kTitleMusic);
}
