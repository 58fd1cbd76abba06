// On a device that mixes in real time on its own thread, with the real timer thread:
// the cases where the game thread, the workers, the mixer and the fade ticks meet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/sync/PeriodicTimer.h"
#include "tests/sound/SoundTestSupport.h"

using namespace std::chrono_literals;

namespace {
class RealtimeTest : public soundtest::SoundSession {
 protected:
  void SetUp() override {
    SoundSession::SetUp();
    platform::SetManualTimers(false);
    platform::ClearBackend();  // the real clock; boxes go to standard error
    backend_ = nullptr;
    StartDevice([] { return platform::OpenRealtimeNullAudioDevice(); });
    ASSERT_NE(TheSoundDevice().Device(), nullptr);
    soundtest::WriteFile(folder_ / "bgm" / "m01.ogg", soundtest::MakeOgg(20000, 2, 44100, 1));
    soundtest::WriteFile(folder_ / "bgm" / "m02.ogg", soundtest::MakeOgg(30000, 2, 22050, 2));
  }
};
}  // namespace

TEST_F(RealtimeTest, ReplacingMusicDuringFadesManyTimes) {
  for (int i = 0; i < 60; ++i) {
    BgmSound* bgm = ReplaceBgm(i % 2 ? "m01.ogg" : "m02.ogg", false, 80, true);
    ASSERT_NE(bgm, nullptr);
    ASSERT_TRUE(bgm->Buffer() && bgm->Buffer()->IsCreated());
    if (i % 3 == 0)
      bgm->FadeIn(i % 4 == 0 ? 30 : 5);
    else
      bgm->FadeOut(i % 5 == 0 ? 0 : 8);
    (void)bgm->GetCurrentTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
  }
  std::this_thread::sleep_for(50ms);  // fades end and kill their own timers
  EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  DeleteBgm();
}

TEST_F(RealtimeTest, DeletingAPlayingPlayerReturnsPromptly) {
  for (int i = 0; i < 10; ++i) {
    auto bgm = std::make_unique<BgmSound>();
    ASSERT_TRUE(bgm->OpenByName(0, "m01.ogg"));
    ASSERT_TRUE(bgm->Play(true));
    bgm->FadeIn(200);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + i * 3));
    const auto start = std::chrono::steady_clock::now();
    bgm.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  }
}

// The SDL2 output, on SDL's dummy driver (no sound card needed): a short effect plays to
// its end and its buffer stops itself.
TEST(SdlAudioDevice, PlaysThroughTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<platform::AudioDevice> dev = platform::OpenSdlAudioDevice();
  ::unsetenv("SDL_AUDIODRIVER");
  if (!dev) GTEST_SKIP() << "no SDL dummy audio driver";
  auto b = dev->CreateBuffer(platform::AudioFormat{2, 44100, 16}, 44100 * 4 / 20);  // 50 ms
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->Play(false));
  for (int i = 0; i < 200 && b->IsPlaying(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(b->IsPlaying());
  b.reset();
  dev.reset();
}
