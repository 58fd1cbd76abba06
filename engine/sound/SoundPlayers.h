#pragma once
// The players of what is playing now. Each new file replaces its slot's player: the old
// one is stopped and deleted, then a new one is made, opened, set and played.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/BgmSound.h"
#include "engine/sound/SeSound.h"
#include "engine/sound/VoiceSound.h"

extern std::unique_ptr<BgmSound> CurrentBgm;
extern std::unique_ptr<VoiceSound> CurrentVoice;
inline constexpr int kSeChannels = 3;
extern std::array<std::unique_ptr<SeSound>, kSeChannels> SeChannel;

// off: the kind is switched off in the configuration (the old player still goes).
// percent: the configured volume, set and stored. The new player, or null.
BgmSound* ReplaceBgm(const std::string& name, bool off, int32_t percent, bool loop);
VoiceSound* ReplaceVoice(const std::string& name, bool off, int32_t percent, bool loop);
SeSound* ReplaceSe(int channel, const std::string& name, bool off, int32_t percent, bool loop);

void DeleteBgm();  // ends the fade first
void DeleteVoice();
void DeleteSe(int channel);
// At window destruction: the music, the voice and every effect channel.
void DeleteAllSounds();
