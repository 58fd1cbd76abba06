#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/ManualAudioDevice.h"

namespace {
using platform::AudioFormat;

// Fills a whole buffer with the given bytes.
void FillAll(platform::AudioBuffer& b, const std::vector<uint8_t>& bytes) {
  auto span = b.Lock(0, b.Size());
  ASSERT_EQ(span.size(), bytes.size());
  std::memcpy(span.data(), bytes.data(), bytes.size());
  ASSERT_TRUE(b.Unlock());
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& s) {
  std::vector<uint8_t> out(s.size() * 2);
  std::memcpy(out.data(), s.data(), out.size());
  return out;
}
}  // namespace

TEST(AudioMixer, MixFormatPlaysUnchangedAndStopsAtTheEndWithoutLooping) {
  platform::ManualAudioDevice dev;
  auto b = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 16);
  ASSERT_TRUE(b);
  FillAll(*b, Pcm16({1, -2, 300, -400, 32767, -32768, 7, 8}));
  ASSERT_TRUE(b->Play(false));
  dev.Advance(6);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{1, -2, 300, -400, 32767, -32768, 7, 8, 0, 0, 0, 0}));
  EXPECT_FALSE(b->IsPlaying());
}

TEST(AudioMixer, ConvertsMonoEightBitAndOtherRates) {
  platform::ManualAudioDevice dev;
  auto mono8 = dev.CreateBuffer(AudioFormat{1, 44100, 8}, 2);
  FillAll(*mono8, {0x80 + 1, 0x80 - 2});
  mono8->Play(true);
  dev.Advance(3);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{256, 256, -512, -512, 256, 256}));
  mono8->Stop();
  dev.ClearCaptured();

  // Half the rate: each source frame, then the midpoint to the next.
  auto half = dev.CreateBuffer(AudioFormat{2, 22050, 16}, 8);
  FillAll(*half, Pcm16({1000, -1000, 3000, -3000}));
  half->Play(true);
  dev.Advance(4);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{1000, -1000, 2000, -2000, 3000, -3000, 2000, -2000}));
}

TEST(AudioMixer, GainAndClipping) {
  platform::ManualAudioDevice dev;
  auto a = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 4);
  auto b = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 4);
  FillAll(*a, Pcm16({30000, -30000}));
  FillAll(*b, Pcm16({30000, -30000}));
  a->Play(true);
  b->Play(true);
  dev.Advance(1);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{32767, -32768}));  // the sum clips
  b->Stop();
  dev.ClearCaptured();
  ASSERT_TRUE(a->SetVolume(-602));  // about half
  dev.Advance(1);
  EXPECT_NEAR(dev.Captured()[0], 15000, 10);
  ASSERT_TRUE(a->SetVolume(-10000));  // the floor is silence
  dev.ClearCaptured();
  dev.Advance(1);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{0, 0}));
  EXPECT_FALSE(a->SetVolume(1));
  EXPECT_FALSE(a->SetVolume(-10001));
  EXPECT_EQ(a->Volume(), -10000);
}

TEST(AudioMixer, RefusesWhatItCannotPlay) {
  platform::ManualAudioDevice dev;
  EXPECT_FALSE(dev.CreateBuffer(AudioFormat{6, 44100, 16}, 1200));
  EXPECT_FALSE(dev.CreateBuffer(AudioFormat{2, 44100, 24}, 1200));
  EXPECT_FALSE(dev.CreateBuffer(AudioFormat{2, 44100, 16}, 6));  // not whole frames
  EXPECT_FALSE(dev.CreateBuffer(AudioFormat{2, 44100, 16}, 0));
  auto b = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 16);
  EXPECT_EQ(b->Lock(8, 8).size(), 8u);
  EXPECT_TRUE(b->Lock(0, 4).empty());  // one span at a time
  EXPECT_TRUE(b->Unlock());
  EXPECT_TRUE(b->Lock(12, 8).empty());  // past the end
  EXPECT_FALSE(b->SetNotificationPositions({{16, std::make_shared<platform::AutoResetEvent>()}}));
}

TEST(AudioMixer, NotificationsFireWhenTheCursorReachesThem) {
  platform::ManualAudioDevice dev;
  auto b = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 40);  // 10 frames
  auto e4 = std::make_shared<platform::AutoResetEvent>();
  auto eLast = std::make_shared<platform::AutoResetEvent>();
  ASSERT_TRUE(b->SetNotificationPositions({{16, e4}, {39, eLast}}));
  b->Play(true);
  dev.Advance(3);
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), platform::kWaitTimeout);
  dev.Advance(1);  // frame 4 reached
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), 0);
  dev.Advance(5);  // frame 9, the one holding byte 39
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), 1);
  dev.Advance(5);  // around the ring to frame 4 again
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), 0);
  EXPECT_EQ(b->CurrentPosition(), 16u);
}
