/*
 * Replaces the current voice with the named file from the voice folder; with voices off it returns
 * before touching the old player.
 */
#include "screens/ExtrasVoice.h"

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/sound/SoundPlayers.h"

void PlayExtrasVoice(const std::string& voice) {
  if (Need(ConfigData, "ConfigData").VoiceOff) return;
  DeleteVoice();
  if (voice.empty()) return;
  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderVoices);
  // Must come before OpenByName, which gets the name without the folder.
  SetBaseDir(folder);
  CurrentVoice = std::make_unique<VoiceSound>();
  CurrentVoice->OpenByName(voice);
  CurrentVoice->Prepare();
  CurrentVoice->Play(false);
}
