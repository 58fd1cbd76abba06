#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/sound/OggSound.h"

// Music from the bgm folder, with fades ticking on the periodic timer.
class BgmSound : public OggSound {
 public:
  BgmSound() = default;
  ~BgmSound() override;  // ends a fade still running

  bool OpenByName(uint32_t ignored, const std::string& name);
  bool Play(bool loop);
  using OggSound::Play;
  // Sets and stores the master volume.
  bool SetVolume(int32_t percent) override;
  static void SetMasterVolume(int32_t percent);

  // The caller starts playback itself. 0 when the fade runs (or a 0 ms fade is done), 1
  // when no timer could start.
  int32_t FadeIn(uint32_t ms);
  // Playback goes on at volume 0 when the fade ends; the caller stops or replaces.
  int32_t FadeOut(uint32_t ms);
  int32_t StartFade(uint32_t resolution);
  int32_t StopFade();
  static void FadeTimerProc(uint32_t id, BgmSound* player);
  virtual void OnFadeTick();

  bool IsFadingIn() const { return fadingIn_.load(); }
  bool IsFadingOut() const { return fadingOut_.load(); }
  uint32_t Timer() const { return timer_.load(); }

 private:
  int32_t BeginFade(uint32_t ms, bool in);
  // Shared with the timer thread.
  std::atomic<uint32_t> timer_{0};
  std::atomic<uint32_t> fadeStart_{0};
  std::atomic<uint32_t> fadeLength_{0};
  std::atomic<bool> fadingIn_{false};
  std::atomic<bool> fadingOut_{false};
};
