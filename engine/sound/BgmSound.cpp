/*
 * Plays music at a shared master volume and fades it by timer. BeginFade stops the previous timer,
 * records length and direction, and StartFade runs one tick at once before starting a new timer.
 * Each tick works out the volume from the time elapsed, so late ticks do not stretch the fade.
 */
#include "engine/sound/BgmSound.h"

#include <algorithm>

#include "engine/files/DataFolders.h"
#include "engine/sound/StoredVolumes.h"
#include "platform/Clock.h"
#include "platform/sync/PeriodicTimer.h"

#include "engine/sound/SoundPaths.h"

// The timer callback holds this pointer, so it must end while the members and the OggSound base
// still exist.
BgmSound::~BgmSound() { StopFade(); }

bool BgmSound::OpenByName(uint32_t, const std::string& name) {
  return OggOpen(SoundPathOf(kFolderMusic, name).c_str());
}

bool BgmSound::Play(bool loop) {
  OggSound::SetVolume(BgmMasterVolume.load());
  return OggSound::Play(loop ? -1 : 0);
}

bool BgmSound::SetVolume(int32_t percent) {
  BgmMasterVolume.store(percent);
  return OggSound::SetVolume(percent);
}

void BgmSound::SetMasterVolume(int32_t percent) { BgmMasterVolume.store(percent); }

int32_t BgmSound::BeginFade(uint32_t ms, bool in) {
  // The old timer goes first, so its ticks cannot mix the old fade with the new settings.
  StopFade();
  fadeLength_.store(ms);
  fadingIn_.store(in);
  fadingOut_.store(!in);
  if (ms == 0) {
    // Nothing to spread over time: the target at once.
    fadingIn_.store(false);
    fadingOut_.store(false);
    OggSound::SetVolume(in ? BgmMasterVolume.load() : 0);
    return 0;
  }
  return StartFade(20);
}

int32_t BgmSound::FadeIn(uint32_t ms) { return BeginFade(ms, true); }
int32_t BgmSound::FadeOut(uint32_t ms) { return BeginFade(ms, false); }

int32_t BgmSound::StartFade(uint32_t) {
  // Short fades still tick; the timer cannot run at a period of 0.
  const uint32_t period = std::max<uint32_t>(fadeLength_.load() / 100, 1);
  // Set before the direct tick below, which measures from it and gives a fade in its opening
  // volume of 0.
  fadeStart_.store(platform::TimeMs());
  OnFadeTick();
  const uint32_t id = platform::StartPeriodicTimer(period, [this](uint32_t tid) { FadeTimerProc(tid, this); });
  timer_.store(id);
  return id == 0 ? 1 : 0;
}

int32_t BgmSound::StopFade() {
  // The exchange gives the id to one caller only, so two calls cannot kill the same timer.
  const uint32_t id = timer_.exchange(0);
  // Waits for a tick in flight, so the player may be deleted right after.
  if (id != 0) platform::KillPeriodicTimer(id);
  return 0;
}

void BgmSound::FadeTimerProc(uint32_t id, BgmSound* player) {
  if (player->timer_.load() == id) player->OnFadeTick();
}

void BgmSound::OnFadeTick() {
  const uint32_t length = fadeLength_.load();
  const uint32_t m = static_cast<uint32_t>(BgmMasterVolume.load());
  // With master 80 and a 2000 ms fade, 500 ms gives 500 * 80 / 2000 = 20: a fade in plays at 20, a
  // fade out at 60.
  uint32_t t = length == 0 ? m : ((platform::TimeMs() - fadeStart_.load()) * m) / length;
  if (fadingIn_.load()) {
    if (t > m) {
      t = m;
      fadingIn_.store(false);
    }
    OggSound::SetVolume(static_cast<int32_t>(t));
  } else if (fadingOut_.load()) {
    if (t > m) {
      t = m;
      fadingOut_.store(false);
    }
    OggSound::SetVolume(static_cast<int32_t>(m - t));
  } else {
    StopFade();  // the tick after the fade ended
  }
}
