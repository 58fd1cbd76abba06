#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/ManualAudioDevice.h"
#include "platform/audio/MixKernels.h"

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

TEST(MixKernels, VectorFormsMatchThePlainOnesBitForBit) {
  // Every gain edge of the vector form (the top bit of a 16-bit gain, unity, silence),
  // the sample extremes, and lengths that leave a tail.
  std::vector<int16_t> src;
  for (int v : {-32768, -32767, -1, 0, 1, 32766, 32767}) src.push_back(static_cast<int16_t>(v));
  uint32_t seed = 12345;
  while (src.size() < 203) {
    seed = seed * 1103515245u + 12345u;
    src.push_back(static_cast<int16_t>(seed >> 16));
  }
  for (int32_t gain : {0, 1, 2, 0x4000, 0x7FFF, 0x8000, 0x8001, 0xFFFF, 65536, 32910}) {
    for (size_t n : {src.size(), size_t{8}, size_t{7}, size_t{0}}) {
      std::vector<int32_t> a(n, 1000), b(n, 1000);
      platform::AddSamples(a.data(), src.data(), n, gain);
      platform::AddSamplesPlain(b.data(), src.data(), n, gain);
      EXPECT_EQ(a, b) << "gain " << gain << " n " << n;
      for (size_t k = 0; k < n; ++k)
        ASSERT_EQ(b[k], 1000 + static_cast<int32_t>((src[k] * static_cast<int64_t>(gain)) >> 16)) << gain;
    }
  }
  std::vector<int32_t> acc = {-40000, -32769, -32768, 0, 32767, 32768, 40000, 5, -5, 70000, -70000};
  std::vector<int16_t> fast(acc.size()), plain(acc.size());
  platform::PackSamples(fast.data(), acc.data(), acc.size());
  platform::PackSamplesPlain(plain.data(), acc.data(), acc.size());
  EXPECT_EQ(fast, plain);
  EXPECT_EQ(plain, (std::vector<int16_t>{-32768, -32768, -32768, 0, 32767, 32767, 32767, 5, -5, 32767, -32768}));
}

TEST(AudioMixer, ALockedSpanIsWrittenInPlaceAndPlaysAsSilenceUntilUnlocked) {
  platform::ManualAudioDevice dev;
  for (const AudioFormat fmt : {AudioFormat{2, 44100, 16}, AudioFormat{2, 22050, 16}}) {
    dev.ClearCaptured();
    auto b = dev.CreateBuffer(fmt, 16);  // 4 frames
    FillAll(*b, Pcm16({100, -100, 200, -200, 300, -300, 400, -400}));
    auto span = b->Lock(4, 8);  // frames 1 and 2
    ASSERT_EQ(span.size(), 8u);
    const std::vector<int16_t> fresh = {7, -7, 8, -8};
    std::memcpy(span.data(), fresh.data(), span.size());
    b->Play(true);
    dev.Advance(fmt.rate == 44100 ? 4 : 8);
    ASSERT_TRUE(b->Unlock());
    dev.Advance(fmt.rate == 44100 ? 4 : 8);
    const std::vector<int16_t>& got = dev.Captured();
    if (fmt.rate == 44100) {
      EXPECT_EQ(got, (std::vector<int16_t>{100, -100, 0, 0, 0, 0, 400, -400,  //
                                           100, -100, 7, -7, 8, -8, 400, -400}));
    } else {
      // Half rate: the midpoints next to the span blend with its silence (halves round down).
      EXPECT_EQ(got, (std::vector<int16_t>{100, -100, 50, -50, 0, 0, 0, 0, 0, 0, 200, -200, 400, -400, 250, -250,
                                           100, -100, 53, -54, 7, -7, 7, -8, 8, -8, 204, -204, 400, -400, 250, -250}));
    }
    b->Stop();
  }
}
