/*
 * Holds the one program-wide copy of each stored volume percent.
 */
#include "engine/sound/StoredVolumes.h"

std::atomic<int32_t> SeStoredVolume{50};
std::atomic<int32_t> VoiceStoredVolume{50};
std::atomic<int32_t> BgmMasterVolume{50};
