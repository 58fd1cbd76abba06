/*
 * Plays raw PCM through a SoundBuffer on the manual device and compares the captured output sample
 * by sample with what should be heard. Output moves on when a test calls Advance with a number of
 * frames, so a stop can be pinned to one exact frame. Ramp makes the bytes, FakeSource serves
 * them, Samples builds the expected run and AllZero checks the silence after it. Create is given a
 * plain pointer to the source, so the source is declared before its buffer and destroyed after it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundDevice.h"
#include "tests/sound/SoundTestSupport.h"

using soundtest::FakeSource;
using soundtest::SoundSession;

namespace {
constexpr uint32_t kChunk = 33076;  // bytes at 44100 Hz 16-bit stereo
// 4 bytes per frame (two 16-bit channels), so a chunk is 8269 frames.
constexpr uint32_t kChunkFrames = kChunk / 4;

// Stereo 16-bit test data: neighbouring samples differ by 37 until the value wraps, so a skipped,
// repeated or shifted frame shows up in a comparison. The values run from -10000 to 9999, and the
// seed shifts the starting point.
std::vector<uint8_t> Ramp(uint32_t frames, uint32_t seed = 0) {
  std::vector<uint8_t> pcm(frames * 4);
  for (uint32_t i = 0; i < frames * 2; ++i) {
    const int16_t v = static_cast<int16_t>(static_cast<int32_t>((i * 37 + seed) % 20000) - 10000);
    std::memcpy(&pcm[i * 2], &v, 2);
  }
  return pcm;
}

// Expected output for a sound heard `times` times in a row, joined without a gap. The bytes are
// reinterpreted as 16-bit samples, so a stereo frame adds two entries.
std::vector<int16_t> Samples(const std::vector<uint8_t>& pcm, int times) {
  std::vector<int16_t> out;
  for (int t = 0; t < times; ++t) {
    const size_t n = out.size();
    out.resize(n + pcm.size() / 2);
    std::memcpy(out.data() + n, pcm.data(), pcm.size());
  }
  return out;
}

// Also true when `from` is at or past the end, so it proves silence only where enough output was
// captured.
bool AllZero(const std::vector<int16_t>& v, size_t from) {
  for (size_t i = from; i < v.size(); ++i)
    if (v[i] != 0) return false;
  return true;
}

class SoundBufferTest : public SoundSession {
 protected:
  void SetUp() override {
    SoundSession::SetUp();
    StartDevice();
    // The factory sets device_ when it runs, so a null here means no manual device was opened. A
    // fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(device_, nullptr);
  }
  platform::AudioDevice* Device() { return TheSoundDevice().Device(); }
};
}  // namespace

// The byte count is cut to a whole number first and then raised to a whole frame. At 44100 Hz
// 16-bit stereo, 176400 * 3 / 16 = 33075 goes up to 33076; at 22050 Hz 16-bit mono, 8268.75 is cut
// to 8268, already a multiple of 2.
TEST(SoundBufferChunks, ChunkIsThreeSixteenthsOfASecondInWholeFrames) {
  struct Case {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint32_t chunk;
  };
  for (const Case& c : {Case{2, 44100, 16, 33076}, Case{1, 22050, 16, 8268}, Case{1, 44100, 8, 8268},
                        Case{2, 48000, 16, 36000}, Case{2, 11025, 8, 4134}, Case{1, 11025, 16, 4134}}) {
    const uint16_t align = static_cast<uint16_t>(c.channels * c.bits / 8);
    PcmFormat f{1, c.channels, c.rate, c.rate * align, align, c.bits};
    EXPECT_EQ(SoundBuffer::ChunkBytesFor(f), c.chunk) << c.rate << "/" << c.channels << "/" << c.bits;
  }
}

TEST_F(SoundBufferTest, LoopCountTwoPlaysThreeTimesThenSilenceAndStops) {
  const auto pcm = Ramp(30000);  // a few chunks, not whole ones
  FakeSource src(pcm, 2, 44100, 16);
  src.loops_ = 2;
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  const uint32_t dataFrames = 90000;
  // Rounds the data up to whole chunks: 360000 bytes need 11 chunks of 33076, which end at frame
  // 90959. The last 959 frames are padding, and the buffer counts as playing until they are over.
  const uint32_t lastChunkEnd = (dataFrames * 4 + kChunk - 1) / kChunk * kChunkFrames;
  device_->Advance(lastChunkEnd - 1);
  EXPECT_TRUE(b.IsPlaying());
  device_->Advance(1);  // the notification after the last chunk with data
  EXPECT_FALSE(b.IsPlaying());
  device_->Advance(20000);
  const auto& got = device_->Captured();
  const auto want = Samples(pcm, 3);
  ASSERT_EQ(got.size(), (lastChunkEnd + 20000) * 2u);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
  EXPECT_TRUE(AllZero(got, want.size()));

  // Played again, it starts from the beginning.
  device_->ClearCaptured();
  // `got` was bound before the clear, so the check below relies on it still naming the device's
  // live capture.
  ASSERT_TRUE(b.Play());
  device_->Advance(1000);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
}

TEST_F(SoundBufferTest, EndlessLoopWrapsWithoutAGap) {
  const auto pcm = Ramp(5000, 3);
  FakeSource src(pcm, 2, 44100, 16);
  src.loops_ = -1;
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  device_->Advance(40 * kChunkFrames);  // more than two rings
  EXPECT_TRUE(b.IsPlaying());
  // 40 chunks are 330760 frames, or 66 whole passes of 5000 and a part; the extra pass keeps the
  // expected run longer than the capture.
  const auto want = Samples(pcm, 40 * kChunkFrames / 5000 + 1);
  const auto& got = device_->Captured();
  EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
}

// The end is noticed at a chunk boundary, not at the last frame of data: 100 frames of sound still
// keep the buffer playing for 8269.
TEST_F(SoundBufferTest, ShortSoundStopsAtTheFirstNotification) {
  const auto pcm = Ramp(100);
  FakeSource src(pcm, 2, 44100, 16);
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  device_->Advance(kChunkFrames - 1);
  EXPECT_TRUE(b.IsPlaying());
  device_->Advance(1);
  EXPECT_FALSE(b.IsPlaying());
  const auto& got = device_->Captured();
  const auto want = Samples(pcm, 1);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
  EXPECT_TRUE(AllZero(got, want.size()));
}

TEST_F(SoundBufferTest, EightBitSoundsPadWithTheirSilence) {
  std::vector<uint8_t> pcm(300, 0xA0);
  FakeSource src(pcm, 1, 44100, 8);
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  device_->Advance(2000);
  const auto& got = device_->Captured();
  EXPECT_EQ(got[0], 0x20 << 8);
  // The 300 mono frames come out as 600 samples, one per output channel, so this is the last one
  // with data. 0xA0 lies 0x20 above the 8-bit midpoint 0x80, which gives 0x2000 in 16 bits.
  EXPECT_EQ(got[599], 0x20 << 8);
  EXPECT_TRUE(AllZero(got, 600));  // 0x80 pad, not 0x00 (which would be full scale)
}

// The source serves its first pass and then nothing once it is sought again. An endless loop that
// kept seeking until it had filled a chunk would never leave Play.
TEST_F(SoundBufferTest, LoopThatYieldsNothingAfterItsSeekDoesNotHang) {
  const auto pcm = Ramp(kChunkFrames + 1000);  // streamed, not copied
  FakeSource src(pcm, 2, 44100, 16);
  src.loops_ = -1;
  src.emptyAfterSeek_ = true;
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());  // returned: the fill gave up on the empty wrap
  device_->Advance(4 * kChunkFrames);
  const auto& got = device_->Captured();
  const auto want = Samples(pcm, 1);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
  EXPECT_TRUE(AllZero(got, want.size()));
}

TEST_F(SoundBufferTest, AShortSoundIsDecodedOnceAndLoopsFromTheCopy) {
  // Each wrap of a loop used to seek and decode again: thousands per chunk for a sound
  // of a frame or two, with the lock held. The same bytes must reach the ring.
  struct Case {
    uint32_t frames;
    int32_t loops;
  };
  // The lengths run from a single frame to one frame short of a chunk, so a chunk needs thousands
  // of wraps in the first case and just one in the last. The finite case must also fall silent
  // after its three passes.
  for (const Case c : {Case{1, -1}, Case{2, -1}, Case{63, -1}, Case{64, 2}, Case{kChunkFrames - 1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, loops " << c.loops);
    const auto pcm = Ramp(c.frames, c.frames);
    FakeSource src(pcm, 2, 44100, 16);
    src.loops_ = c.loops;
    SoundBuffer b;
    ASSERT_TRUE(b.Create(Device(), &src));
    device_->ClearCaptured();
    for (int play = 0; play < 2; ++play) {  // played again, from the same copy
      ASSERT_TRUE(b.Play());
      device_->Advance(3 * kChunkFrames);
    }
    // Both plays and all their wraps add no seek; the one counted belongs to the single decode.
    EXPECT_EQ(src.seeks_, 1);
    const auto& got = device_->Captured();
    const size_t half = got.size() / 2;
    const auto want = Samples(pcm, c.loops < 0 ? static_cast<int>(half / pcm.size() + 1) : c.loops + 1);
    // Each half of the capture holds one play and must start at the sound's first sample, even
    // where the endless loop was still running when Play was called again.
    for (size_t from : {size_t{0}, half}) {
      const size_t n = std::min(want.size(), half);
      EXPECT_TRUE(std::equal(want.begin(), want.begin() + static_cast<ptrdiff_t>(n), got.begin() + static_cast<ptrdiff_t>(from)));
      if (c.loops >= 0) {
        EXPECT_TRUE(std::all_of(got.begin() + static_cast<ptrdiff_t>(from + want.size()),
                                got.begin() + static_cast<ptrdiff_t>(from + half), [](int16_t v) { return v == 0; }));
      }
    }
    EXPECT_EQ(b.IsPlaying(), c.loops < 0);
  }
}

TEST_F(SoundBufferTest, AStreamOfExactlyOneRingPlaysItsLastFrame) {
  // The notification at the ring's last byte came before that frame had played, and the
  // drain then stopped the ring without it.
  const uint32_t ringFrames = SoundBuffer::kChunks * kChunkFrames;
  const auto pcm = Ramp(ringFrames, 11);
  FakeSource src(pcm, 2, 44100, 16);
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  uint32_t steps = 0;
  // One frame at a time, to find the exact frame of the stop. The bound of one extra chunk ends
  // the loop if the buffer never stops.
  while (b.IsPlaying() && steps < ringFrames + kChunkFrames) {
    device_->Advance(1);
    ++steps;
  }
  EXPECT_EQ(steps, ringFrames);
  EXPECT_EQ(device_->Captured(), Samples(pcm, 1));
}

TEST_F(SoundBufferTest, ReadErrorMidStreamStillDrainsAndStops) {
  const auto pcm = Ramp(100000);
  FakeSource src(pcm, 2, 44100, 16);
  // 200000 bytes are 50000 frames, or 100000 samples, the index where silence must begin below.
  // Read still returns true there and just delivers less, so the buffer has to stop on the early
  // end rather than on the reported length.
  src.failReadAt_ = 200000;  // half way; the total is never reached
  SoundBuffer b;
  ASSERT_TRUE(b.Create(Device(), &src));
  ASSERT_TRUE(b.Play());
  device_->Advance(20 * kChunkFrames);
  EXPECT_FALSE(b.IsPlaying());
  const auto& got = device_->Captured();
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 100000, reinterpret_cast<const int16_t*>(pcm.data())));
  EXPECT_TRUE(AllZero(got, 100000));
}

TEST_F(SoundBufferTest, WorkerThatFailsToStartLeavesNoBuffer) {
  const auto pcm = Ramp(1000);
  FakeSource src(pcm, 2, 44100, 16);
  // Set after SetUp has opened the device, so it is the start inside Create that fails. TearDown
  // switches it off again, also when an assertion ends the test early.
  platform::Thread::FailStartsForTesting(true);
  SoundBuffer b;
  EXPECT_FALSE(b.Create(Device(), &src));
  EXPECT_FALSE(b.IsCreated());
  EXPECT_FALSE(b.Play());
  // Stopping without a worker must be harmless and return 0.
  EXPECT_EQ(b.StopThread(), 0);
}

TEST_F(SoundBufferTest, UnsupportedFormatOrNoDeviceIsNotCreated) {
  FakeSource six(std::vector<uint8_t>(1200), 6, 44100, 16);
  SoundBuffer a;
  EXPECT_FALSE(a.Create(Device(), &six));
  // A format that plays elsewhere in these tests, so the missing device is the one reason left for
  // the refusal.
  FakeSource ok(Ramp(10), 2, 44100, 16);
  SoundBuffer b;
  EXPECT_FALSE(b.Create(nullptr, &ok));
  EXPECT_FALSE(b.IsCreated());
}

TEST_F(SoundBufferTest, VolumeAndDestructionWhilePlaying) {
  const auto pcm = Ramp(200000);
  FakeSource src(pcm, 2, 44100, 16);
  src.loops_ = -1;
  auto b = std::make_unique<SoundBuffer>();
  ASSERT_TRUE(b->Create(Device(), &src));
  ASSERT_TRUE(b->Play());
  EXPECT_TRUE(b->SetVolume(-2000));
  int32_t v = 0;
  EXPECT_TRUE(b->GetVolume(&v));
  EXPECT_EQ(v, -2000);
  EXPECT_FALSE(b->SetVolume(100));
  device_->Advance(3 * kChunkFrames);
  // The source and the device both outlive the buffer here. The capture is cleared only
  // afterwards, so the check sees just the frames mixed once the buffer is gone.
  b.reset();  // stops the ring, ends the worker
  device_->ClearCaptured();
  device_->Advance(1000);
  EXPECT_TRUE(AllZero(device_->Captured(), 0));
}
