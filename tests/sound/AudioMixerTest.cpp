#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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

// The complex amplitude at hz of one channel of a stereo capture, over the second of
// output frames from `from` on: every whole-hertz tone falls on a bin of its own.
std::complex<double> AmplitudeAt(const std::vector<int16_t>& stereo, size_t from, int channel, double hz) {
  constexpr size_t kN = 44100;
  const std::complex<double> turn = std::polar(1.0, -2.0 * M_PI * hz / kN);
  std::complex<double> w = 1.0, sum = 0.0;
  for (size_t n = 0; n < kN; ++n, w *= turn) sum += static_cast<double>(stereo[(from + n) * 2 + channel]) * w;
  return sum * (2.0 / kN);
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

TEST(AudioMixer, MonoAndEightBitAtTheMixRatePlayExactly) {
  platform::ManualAudioDevice dev;
  auto mono8 = dev.CreateBuffer(AudioFormat{1, 44100, 8}, 2);
  FillAll(*mono8, {0x80 + 1, 0x80 - 2});
  mono8->Play(true);
  dev.Advance(3);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{256, 256, -512, -512, 256, 256}));
  mono8->Stop();
  dev.ClearCaptured();
  auto mono16 = dev.CreateBuffer(AudioFormat{1, 44100, 16}, 4);
  FillAll(*mono16, Pcm16({-7, 32767}));
  mono16->Play(false);
  dev.Advance(3);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{-7, -7, 32767, 32767, 0, 0}));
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

TEST(AudioMixer, NotificationsFireOnceTheFramesBeforeThemHavePlayed) {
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
  dev.Advance(5);  // at frame 9, which holds byte 39 and has not played yet
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), platform::kWaitTimeout);
  dev.Advance(1);  // frame 9 played: byte 39 is behind the cursor
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), 1);
  EXPECT_EQ(b->CurrentPosition(), 0u);
  dev.Advance(4);  // around the ring to frame 4 again
  EXPECT_EQ(platform::WaitForAny({e4.get(), eLast.get()}, 0), 0);
  EXPECT_EQ(b->CurrentPosition(), 16u);
}

TEST(AudioMixer, ResampledCursorMovesByTheExactRatio) {
  // Frame 4 of a source is reached after ceil(4 * 44100 / rate) output frames; a device
  // that advances further stops at it all the same.
  struct Case {
    uint32_t rate;
    uint32_t framesToFour;
  };
  for (const Case c : {Case{44100, 4}, Case{22050, 8}, Case{32000, 6}, Case{48000, 4}, Case{11025, 16}}) {
    platform::ManualAudioDevice dev;
    auto b = dev.CreateBuffer(AudioFormat{1, c.rate, 16}, 2 * 1000);
    auto e = std::make_shared<platform::AutoResetEvent>();
    ASSERT_TRUE(b->SetNotificationPositions({{2 * 4, e}}));
    b->Play(true);
    dev.Advance(c.framesToFour - 1);
    EXPECT_EQ(platform::WaitForAny({e.get()}, 0), platform::kWaitTimeout) << c.rate;
    dev.Advance(1);
    EXPECT_EQ(platform::WaitForAny({e.get()}, 0), 0) << c.rate;
    EXPECT_EQ(b->CurrentPosition(), 2u * 4) << c.rate;
    b->Stop();
    // Ten seconds on, the cursor has not drifted from the source's own clock.
    auto free = dev.CreateBuffer(AudioFormat{1, c.rate, 16}, 2 * 1000);
    free->Play(true);
    dev.Advance(44100 * 10 + 7);
    EXPECT_EQ(free->CurrentPosition(), 2u * ((uint64_t{44100 * 10 + 7} * c.rate / 44100) % 1000)) << c.rate;
  }
}

TEST(MixKernels, VectorFormsMatchThePlainOnesBitForBit) {
  // Every gain edge of the vector form (the top bit of a 16-bit gain, unity, silence),
  // the sample extremes, and lengths that leave a tail.
  std::vector<int16_t> src;
  for (int v : {-32768, -32767, -1, 0, 1, 2, -2, 3, -3, 32766, 32767}) src.push_back(static_cast<int16_t>(v));
  uint32_t seed = 12345;
  while (src.size() < 203) {
    seed = seed * 1103515245u + 12345u;
    src.push_back(static_cast<int16_t>(seed >> 16));
  }
  for (int32_t gain : {0, 1, 2, 0x4000, 0x7FFF, 0x8000, 0x8001, 0xC000, 0xFFFF, 65536, 32910}) {
    for (size_t n : {src.size(), size_t{8}, size_t{7}, size_t{0}}) {
      std::vector<int32_t> a(n, 1000), b(n, 1000);
      platform::AddSamples(a.data(), src.data(), n, gain);
      platform::AddSamplesPlain(b.data(), src.data(), n, gain);
      EXPECT_EQ(a, b) << "gain " << gain << " n " << n;
      // To nearest, halves away from zero.
      for (size_t k = 0; k < n; ++k)
        ASSERT_EQ(b[k], 1000 + std::lround(src[k] * static_cast<double>(gain) / 65536.0)) << gain << " " << src[k];
    }
  }
  std::vector<int32_t> acc = {-40000, -32769, -32768, 0, 32767, 32768, 40000, 5, -5, 70000, -70000};
  std::vector<int16_t> fast(acc.size()), plain(acc.size());
  platform::PackSamples(fast.data(), acc.data(), acc.size());
  platform::PackSamplesPlain(plain.data(), acc.data(), acc.size());
  EXPECT_EQ(fast, plain);
  EXPECT_EQ(plain, (std::vector<int16_t>{-32768, -32768, -32768, 0, 32767, 32767, 32767, 5, -5, 32767, -32768}));
}

TEST(MixKernels, ResamplerKernelsMatchThePlainOnesBitForBit) {
  std::vector<uint8_t> ring(2 * 2 * 301);
  uint32_t seed = 99;
  for (auto& b : ring) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  for (uint32_t bits : {8u, 16u})
    for (uint32_t channels : {1u, 2u})
      for (uint32_t first : {0u, 3u})
        for (uint32_t frames : {0u, 1u, 7u, 64u, 97u}) {
          std::vector<float> a(frames * channels), b(frames * channels);
          platform::SamplesToFloat(ring.data(), channels, bits, first, frames, a.data());
          platform::SamplesToFloatPlain(ring.data(), channels, bits, first, frames, b.data());
          EXPECT_EQ(a, b) << bits << " bit, " << channels << " ch, from " << first << ", " << frames;
        }
  // Halves, which round to even, and values past 16 bits (the filter overshoots).
  std::vector<float> y = {0.5f, 1.5f, -0.5f, -1.5f, 2.5f, -2.5f, 32767.6f, -32768.6f, 40000.2f, -39999.7f, 0.0f};
  while (y.size() < 203) y.push_back(static_cast<float>(static_cast<int>(y.size() * 7777 % 65536) - 32768) * 0.73f);
  for (int32_t gain : {65536, 32768, 32910, 1, 0})
    for (uint32_t channels : {1u, 2u})
      for (size_t frames : {y.size() / channels, size_t{3}, size_t{0}}) {
        std::vector<int32_t> a(frames * 2, 5), b(frames * 2, 5);
        platform::AddFloatFrames(a.data(), y.data(), frames, channels, gain);
        platform::AddFloatFramesPlain(b.data(), y.data(), frames, channels, gain);
        EXPECT_EQ(a, b) << gain << " " << channels << " " << frames;
      }
  std::vector<int32_t> acc(8, 0);
  platform::AddFloatFramesPlain(acc.data(), y.data(), 4, 2, 65536);
  EXPECT_EQ(acc, (std::vector<int32_t>{0, 2, 0, -2, 2, -2, 32768, -32769}));
}

TEST(AudioMixer, ALockedSpanIsWrittenInPlaceAndPlaysAsSilenceUntilUnlocked) {
  platform::ManualAudioDevice dev;
  auto b = dev.CreateBuffer(AudioFormat{2, 44100, 16}, 16);  // 4 frames
  FillAll(*b, Pcm16({100, -100, 200, -200, 300, -300, 400, -400}));
  auto span = b->Lock(4, 8);  // frames 1 and 2
  ASSERT_EQ(span.size(), 8u);
  const std::vector<int16_t> fresh = {7, -7, 8, -8};
  std::memcpy(span.data(), fresh.data(), span.size());
  b->Play(true);
  dev.Advance(4);
  ASSERT_TRUE(b->Unlock());
  dev.Advance(4);
  EXPECT_EQ(dev.Captured(), (std::vector<int16_t>{100, -100, 0, 0, 0, 0, 400, -400,  //
                                                   100, -100, 7, -7, 8, -8, 400, -400}));
}

TEST(AudioMixer, AResampledRingReadsItsLockedSpanAsSilence) {
  // A steady level with a locked stretch in the middle of the ring: the output falls to
  // silence there (away from the filter's reach around its edges) and not elsewhere.
  platform::ManualAudioDevice dev;
  auto b = dev.CreateBuffer(AudioFormat{1, 22050, 16}, 2 * 2000);
  FillAll(*b, Pcm16(std::vector<int16_t>(2000, 10000)));
  ASSERT_EQ(b->Lock(2 * 800, 2 * 400).size(), 800u);  // frames 800 to 1199
  b->Play(false);
  dev.Advance(4000);
  const auto& got = dev.Captured();
  for (uint32_t out = 200; out < 1500; ++out) ASSERT_NEAR(got[out * 2], 10000, 20) << out;
  for (uint32_t out = 1700; out < 2300; ++out) ASSERT_EQ(got[out * 2], 0) << out;
  for (uint32_t out = 2500; out < 3900; ++out) ASSERT_NEAR(got[out * 2], 10000, 20) << out;
  EXPECT_FALSE(b->IsPlaying());
}

TEST(AudioMixer, OtherRatesAreResampledWithoutImagesOrDelay) {
  // A tone from a ring holding whole periods of it (so it loops seamlessly), played at
  // 0.9 of full scale: the output tone must have the source's level and phase (the
  // filter's delay taken out, so the sound keeps time with the play cursor), and each
  // image of it, at k x rate +/- hz folded into the output band, must be far below it.
  // Resampling linearly left images at -2.5 dBc (10 kHz from 22,050 Hz) and -23 dBc.
  struct Case {
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    double hz;
    double levelDb;  // the least level of the output tone, against the source
    double imagesDb;
  };
  const Case cases[] = {{22050, 2, 16, 1000, -0.01, -85}, {22050, 2, 16, 10000, -3, -80},
                        {32000, 2, 16, 10000, -0.1, -85}, {48000, 2, 16, 10000, -0.1, -85},
                        {22050, 1, 16, 5000, -0.01, -85}, {11025, 1, 8, 1000, -0.1, -35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit, " << c.hz);
    const double peak = c.bits == 8 ? 127.0 * 0.9 : 32767.0 * 0.9;
    std::vector<uint8_t> ring(c.rate * c.channels * (c.bits / 8));  // one second
    for (uint32_t j = 0; j < c.rate; ++j) {
      const double v = peak * std::sin(2.0 * M_PI * c.hz * j / c.rate);
      for (uint16_t ch = 0; ch < c.channels; ++ch) {
        const long q = std::lround(ch == 0 ? v : -v);  // the right side inverted
        const size_t at = static_cast<size_t>(j) * c.channels + ch;
        if (c.bits == 8) {
          ring[at] = static_cast<uint8_t>(q + 128);
        } else {
          const auto s16 = static_cast<int16_t>(q);
          std::memcpy(&ring[at * 2], &s16, 2);
        }
      }
    }
    platform::ManualAudioDevice dev;
    auto b = dev.CreateBuffer(AudioFormat{c.channels, c.rate, c.bits}, static_cast<uint32_t>(ring.size()));
    ASSERT_TRUE(b);
    FillAll(*b, ring);
    b->Play(true);
    dev.Advance(44100 + 4410);
    const auto& got = dev.Captured();
    const size_t from = 4410;
    const double scale = c.bits == 8 ? 256.0 : 1.0;
    const std::complex<double> ideal = std::polar(peak * scale, 2.0 * M_PI * c.hz * from / 44100 - M_PI / 2);
    for (int ch = 0; ch < 2; ++ch) {
      const std::complex<double> tone = AmplitudeAt(got, from, ch, c.hz) * (ch == 1 && c.channels == 2 ? -1.0 : 1.0);
      const std::complex<double> ratio = tone / ideal;
      EXPECT_GT(20 * std::log10(std::abs(ratio)), c.levelDb);
      EXPECT_LT(20 * std::log10(std::abs(ratio)), 0.01);
      EXPECT_NEAR(std::arg(ratio), 0.0, 0.002) << "the output is late or early";
      for (int k = 1; k <= 3; ++k) {
        for (double image : {k * c.rate - c.hz, k * c.rate + c.hz}) {
          image = std::fmod(image, 44100.0);
          if (image > 22050) image = 44100 - image;
          if (std::abs(image - c.hz) < 1) continue;
          const double db = 20 * std::log10(std::abs(AmplitudeAt(got, from, ch, image)) / std::abs(tone));
          EXPECT_LT(db, c.imagesDb) << "image at " << image << " Hz";
        }
      }
    }
  }
}

TEST(AudioMixer, ResampledOutputDoesNotDependOnHowTheDevicePulls) {
  // A device pulling one frame at a time hears what one pulling large blocks hears.
  std::vector<int16_t> pcm(2 * 3000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i * 7919) % 40000 - 20000);
  std::vector<int16_t> whole;
  for (uint32_t step : {5000u, 1u, 333u}) {
    platform::ManualAudioDevice dev;
    auto b = dev.CreateBuffer(AudioFormat{2, 32000, 16}, 4 * 3000);
    FillAll(*b, Pcm16(pcm));
    b->SetVolume(-300);
    b->Play(true);
    for (uint32_t done = 0; done < 5000; done += step) dev.Advance(std::min(step, 5000 - done));
    if (whole.empty())
      whole = dev.Captured();
    else
      EXPECT_EQ(dev.Captured(), whole) << "pulled " << step << " at a time";
    EXPECT_EQ(b->CurrentPosition(), 4u * ((5000u * 32000 / 44100) % 3000));
  }
}

TEST(AudioMixer, GainRoundsToNearestSoAQuietStreamKeepsNoOffset) {
  // Each frame holds v on the left and -v on the right: at any volume the two sides stay
  // exact opposites, which rounding down (half a step lower on both) broke.
  std::vector<int16_t> pcm;
  for (int v = 0; v <= 3000; v += 7) {
    for (int s : {v, -v, -v, v}) pcm.push_back(static_cast<int16_t>(s));
  }
  for (uint32_t rate : {44100u, 22050u}) {
    for (int32_t volume : {-602, -1, -2000, -4000}) {
      platform::ManualAudioDevice dev;
      auto b = dev.CreateBuffer(AudioFormat{2, rate, 16}, static_cast<uint32_t>(pcm.size() * 2));
      FillAll(*b, Pcm16(pcm));
      ASSERT_TRUE(b->SetVolume(volume));
      b->Play(true);
      dev.Advance(static_cast<uint32_t>(pcm.size()));
      const auto& got = dev.Captured();
      int64_t sum = 0;
      for (size_t f = 0; f < got.size() / 2; ++f) {
        ASSERT_EQ(got[f * 2], -got[f * 2 + 1]) << rate << " Hz, volume " << volume << ", frame " << f;
        sum += got[f * 2];
      }
      if (rate == 44100) {
        const double g = std::lround(65536.0 * std::pow(10.0, volume / 2000.0)) / 65536.0;
        for (size_t f = 0; f < pcm.size() / 2; ++f) ASSERT_LE(std::abs(got[f * 2] - pcm[f * 2] * g), 0.5) << f;
        EXPECT_EQ(sum, 0);  // the source sums to zero, and so do the rounded values
      }
    }
  }
}
