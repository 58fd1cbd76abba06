/*
 * Plays a named interface sound from the sound-effects folder.
 */
#include "scenario/ClickSound.h"

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/sound/SoundPlayers.h"

void PlayClickSound(const char* name) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  if (config.SeOff) return;
  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderSoundEffects);
  // The name carries no folder, so the base directory is set before ReplaceSe is given it.
  SetBaseDir(folder);
  ReplaceSe(1, name, false, config.SeVolume, false);
}
