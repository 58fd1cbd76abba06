/*
 * Makes the sound-effect folder the base directory, then starts the named sound on channel 1;
 * without TheDataFolders the base directory stays unchanged.
 */
#include "screens/ClickSound.h"

#include "engine/core/ConfigData.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/sound/SoundPlayers.h"

void PlayClickSound(const char* name) {
  if (!ConfigData || ConfigData->SeOff) return;
  if (TheDataFolders) {
    std::string folder;
    TheDataFolders->GetFolderPath(&folder, kFolderSoundEffects);
    SetBaseDir(folder);
  }
  ReplaceSe(1, name, false, ConfigData->SeVolume, false);
}
