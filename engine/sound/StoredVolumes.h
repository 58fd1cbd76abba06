#pragma once
// The volume percent each kind of player applies when it plays (initially 50). Atomic:
// fade ticks read the music's on the timer thread.
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> SeStoredVolume;
extern std::atomic<int32_t> VoiceStoredVolume;
extern std::atomic<int32_t> BgmMasterVolume;
