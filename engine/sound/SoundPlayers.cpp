/*
 * Owns the current players in global slots, one for music, one for voice and three for effects.
 * Replacing deletes the old player before the off test, then opens, prepares, sets and plays the
 * new one. The returned pointer is borrowed: the slot's next replace or delete ends its life.
 */
#include "engine/sound/SoundPlayers.h"

std::unique_ptr<BgmSound> CurrentBgm;
std::unique_ptr<VoiceSound> CurrentVoice;
std::array<std::unique_ptr<SeSound>, kSeChannels> SeChannel;

void DeleteBgm() {
  if (!CurrentBgm) return;
  // The fade goes first, because its ticks run on the timer thread and must not meet a deleted
  // player.
  CurrentBgm->StopFade();
  CurrentBgm->Stop();
  CurrentBgm.reset();
}

void DeleteVoice() { CurrentVoice.reset(); }

void DeleteSe(int channel) {
  if (channel >= 0 && channel < kSeChannels) SeChannel[channel].reset();
}

void DeleteAllSounds() {
  DeleteBgm();
  DeleteVoice();
  for (int i = 0; i < kSeChannels; ++i) DeleteSe(i);
}

BgmSound* ReplaceBgm(const std::string& name, bool off, int32_t percent, bool loop) {
  DeleteBgm();
  if (off) return nullptr;
  CurrentBgm = std::make_unique<BgmSound>();
  CurrentBgm->OpenByName(0, name);
  CurrentBgm->Prepare();
  CurrentBgm->SetVolume(percent);
  CurrentBgm->Play(loop);
  return CurrentBgm.get();
}

VoiceSound* ReplaceVoice(const std::string& name, bool off, int32_t percent, bool loop) {
  DeleteVoice();
  if (off) return nullptr;
  CurrentVoice = std::make_unique<VoiceSound>();
  CurrentVoice->OpenByName(name);
  CurrentVoice->Prepare();
  // Stored before Play, because VoiceSound::Play sets the volume again from the stored value.
  CurrentVoice->SetVolumeAndStore(percent);
  CurrentVoice->Play(loop);
  return CurrentVoice.get();
}

SeSound* ReplaceSe(int channel, const std::string& name, bool off, int32_t percent, bool loop) {
  if (channel < 0 || channel >= kSeChannels) return nullptr;
  DeleteSe(channel);
  if (off) return nullptr;
  auto& slot = SeChannel[channel];
  slot = std::make_unique<SeSound>();
  slot->OpenByName(name);
  slot->Prepare();
  slot->SetVolumeAndStore(percent);
  slot->Play(loop);
  return slot.get();
}
