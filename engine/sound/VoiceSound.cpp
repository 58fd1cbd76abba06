/*
 * Plays voice files through OggSound with one volume shared by all voice players.
 */
#include "engine/sound/VoiceSound.h"

#include "engine/files/DataFolders.h"
#include "engine/sound/SoundPaths.h"
#include "engine/sound/StoredVolumes.h"

bool VoiceSound::OpenByName(const std::string& name) {
  return OggOpen(SoundPathOf(kFolderVoices, name).c_str());
}

bool VoiceSound::Play(bool loop) {
  // Applied at each play, so a percent stored while no player existed takes effect here.
  OggSound::SetVolume(VoiceStoredVolume.load());
  return OggSound::Play(loop ? -1 : 0);
}

bool VoiceSound::SetVolumeAndStore(int32_t percent) {
  VoiceStoredVolume.store(percent);
  return OggSound::SetVolume(percent);
}

void VoiceSound::SetStoredVolume(int32_t percent) { VoiceStoredVolume.store(percent); }

// The buffer test comes first, so Buffer() is not used before one is created.
bool VoiceSound::IsFinished() { return !HasCreatedBuffer() || !Buffer()->IsPlaying(); }
