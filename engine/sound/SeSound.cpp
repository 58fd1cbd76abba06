/*
 * Plays sound effects at a volume shared by the whole kind: SetStoredVolume changes it for later
 * plays, while SetVolumeAndStore also applies it to this player at once.
 */
#include "engine/sound/SeSound.h"

#include "engine/files/DataFolders.h"
#include "engine/sound/SoundPaths.h"
#include "engine/sound/StoredVolumes.h"

bool SeSound::OpenByName(const std::string& name) {
  return OggOpen(SoundPathOf(kFolderSoundEffects, name).c_str());
}

bool SeSound::Play(bool loop) {
  OggSound::SetVolume(SeStoredVolume.load());
  return OggSound::Play(loop ? -1 : 0);
}

bool SeSound::SetVolumeAndStore(int32_t percent) {
  SeStoredVolume.store(percent);
  return OggSound::SetVolume(percent);
}

void SeSound::SetStoredVolume(int32_t percent) { SeStoredVolume.store(percent); }
