/*
 * Gives sound effects and voices their own folder and stored volume on top of OggSound. Opening
 * builds a path from the folder of the kind and the file name, and Play applies the stored volume
 * before it starts the stream. The volumes are process-wide atomics, so one setting serves all
 * players of a kind.
 */
#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"
#include "engine/sound/SeSound.h"
#include "engine/sound/SoundPaths.h"
#include "engine/sound/StoredVolumes.h"
#include "engine/sound/VoiceSound.h"

std::atomic<int32_t> SeStoredVolume{50};
std::atomic<int32_t> VoiceStoredVolume{50};
std::atomic<int32_t> BgmMasterVolume{50};


std::string SoundPathOf(uint32_t kind, const std::string& name) {
  // Without a folder the result is empty, never a bare file name.
  if (!TheDataFolders) return {};
  std::string folder;
  TheDataFolders->GetFolderPath(&folder, kind);
  if (folder.empty()) return {};
  return folder + FileNameOf(name);
}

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

bool VoiceSound::OpenByName(const std::string& name) {
  return OggOpen(SoundPathOf(kFolderVoices, name).c_str());
}
bool VoiceSound::Play(bool loop) {
  // SetStoredVolume does not reach players already made; the new level takes effect here.
  OggSound::SetVolume(VoiceStoredVolume.load());
  return OggSound::Play(loop ? -1 : 0);
}
bool VoiceSound::SetVolumeAndStore(int32_t percent) {
  VoiceStoredVolume.store(percent);
  return OggSound::SetVolume(percent);
}
void VoiceSound::SetStoredVolume(int32_t percent) { VoiceStoredVolume.store(percent); }
// A voice whose buffer was never created counts as finished, so a wait on it ends.
bool VoiceSound::IsFinished() { return !HasCreatedBuffer() || !Buffer()->IsPlaying(); }
