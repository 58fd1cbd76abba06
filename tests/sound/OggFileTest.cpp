/*
 * Checks Ogg reading at two levels: the callbacks that present a stretch of a larger file as a
 * stream of its own, and OggFile, which opens a path and hands out 16-bit PCM. Sounds are made
 * with MakeOgg, written to the session's folder and opened by path, and DecodeAll gives the
 * samples to compare with. Lengths and positions count frames, while Read counts bytes.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/sound/OggFile.h"
#include "tests/sound/SoundTestSupport.h"

using soundtest::SoundSession;

namespace {
class OggFileTest : public SoundSession {
 protected:
  // The path is built on the current directory, so it names the written file only while folder_ is
  // that directory.
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    soundtest::WriteFile(folder_ / name, bytes);
    return platform::CurrentDirectory() + "\\" + name;
  }
};
}  // namespace

// The entry covers bytes 1000 to 5999 of 7000, so a read that ignored its size would find 1000
// more. Each byte is its offset times 7, modulo 256, so neighbouring offsets never share a value.
TEST_F(OggFileTest, RegionCallbacksWorkRelativeToTheEntry) {
  std::vector<uint8_t> bytes(7000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  Put("pack.dat", bytes);
  OggRegion r{platform::OpenForRead("pack.dat"), 1000, 5000};
  ASSERT_TRUE(r.file);
  EXPECT_EQ(OggSeekCallback(&r, 0, SEEK_END), 0);
  EXPECT_EQ(r.file->Tell(), 6000);
  EXPECT_EQ(OggTellCallback(&r), 5000);
  uint8_t buf[16];
  EXPECT_EQ(OggReadCallback(buf, 1, sizeof buf, &r), 0u);  // nothing of the next entry
  // Back 4 from the end is 4996 in the entry and 5996 in the file; 16 bytes are asked for and the
  // 4 left come back.
  EXPECT_EQ(OggSeekCallback(&r, -4, SEEK_CUR), 0);
  EXPECT_EQ(OggReadCallback(buf, 1, sizeof buf, &r), 4u);
  EXPECT_EQ(buf[0], static_cast<uint8_t>(5996 * 7));
  EXPECT_EQ(OggSeekCallback(&r, 10, SEEK_SET), 0);
  EXPECT_EQ(OggTellCallback(&r), 10);
  EXPECT_EQ(OggReadCallback(buf, 1, 1, &r), 1u);
  EXPECT_EQ(buf[0], static_cast<uint8_t>(1010 * 7));
  EXPECT_EQ(OggTellCallback(&r), 11);  // reads move the position too
  // The read left the position at 11, so this goes to 13, byte 1013 of the file.
  EXPECT_EQ(OggSeekCallback(&r, 2, SEEK_CUR), 0);
  EXPECT_EQ(OggReadCallback(buf, 1, 1, &r), 1u);
  EXPECT_EQ(buf[0], static_cast<uint8_t>(1013 * 7));
  EXPECT_EQ(OggSeekCallback(&r, 0, 99), -1);
  EXPECT_EQ(OggCloseCallback(&r), 0);
  EXPECT_FALSE(r.file);
  EXPECT_EQ(r.base, 0u);
  EXPECT_EQ(r.size, 0u);
}

TEST_F(OggFileTest, LengthsAreExactAndLongMeansOverOneSecond) {
  struct Case {
    uint32_t frames;
    int channels;
    long rate;
    bool isLong;
  };
  // The limit is strict: 44100 frames at 44100 Hz last exactly one second and are not long, one
  // frame more is.
  for (const Case& c : {Case{44100, 2, 44100, false}, Case{44101, 2, 44100, true}, Case{1000, 1, 22050, false}}) {
    const auto ogg = soundtest::MakeOgg(c.frames, c.channels, c.rate);
    const std::string path = Put("s" + std::to_string(c.frames) + ".ogg", ogg);
    OggFile f;
    ASSERT_TRUE(f.Open(path.c_str())) << c.frames;
    EXPECT_EQ(f.GetLength(), c.frames);
    EXPECT_EQ(f.IsLong(), c.isLong);
    EXPECT_EQ(f.GetLoopEnd(), c.frames);
    PcmFormat fmt;
    f.GetFormat(&fmt);
    EXPECT_EQ(fmt.channels, c.channels);
    EXPECT_EQ(fmt.rate, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(fmt.blockAlign, c.channels * 2);
    EXPECT_EQ(fmt.bytesPerSecond, static_cast<uint32_t>(c.rate * c.channels * 2));
    EXPECT_EQ(fmt.bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(f.GetTimeTotal(), static_cast<double>(c.frames) / c.rate);
    EXPECT_EQ(soundtest::DecodeAll(ogg).size(), static_cast<size_t>(c.frames) * c.channels);
  }
}

TEST_F(OggFileTest, ReadPastTheEndSetsTheEndFlagAndSeekClearsIt) {
  const auto ogg = soundtest::MakeOgg(3000);
  const std::string path = Put("a.ogg", ogg);
  OggFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  std::vector<int16_t> buf(20000);
  uint32_t got = 0;
  // 3000 stereo frames are 12000 bytes, so this call meets the end, still succeeds and reports the
  // short count.
  ASSERT_TRUE(f.Read(buf.data(), 40000, &got));
  EXPECT_EQ(got, 12000u);
  EXPECT_TRUE(f.IsEnd());
  buf.resize(got / 2);
  EXPECT_EQ(buf, soundtest::DecodeAll(ogg));
  ASSERT_TRUE(f.Seek(0));
  EXPECT_FALSE(f.IsEnd());
  EXPECT_EQ(f.Tell(), 0);
  ASSERT_TRUE(f.Read(buf.data(), 400, nullptr));
  EXPECT_EQ(f.Tell(), 100);
  EXPECT_FALSE(f.Seek(5000));  // past the end
}

TEST_F(OggFileTest, LoopCountBelowEndlessIsRefused) {
  OggFile f;
  EXPECT_TRUE(f.SetLoopCount(3));
  // -1, endless, is accepted below; the refused -2 leaves the earlier 3 in place.
  EXPECT_FALSE(f.SetLoopCount(-2));
  EXPECT_EQ(f.GetLoopCount(), 3);
  EXPECT_TRUE(f.SetLoopCount(-1));
  EXPECT_EQ(f.GetLoopCount(), -1);
}

TEST_F(OggFileTest, FailedOpensLeaveItClosed) {
  const std::string bad = Put("bad.ogg", std::vector<uint8_t>(5000, 'x'));
  auto ogg = soundtest::MakeOgg(3000);
  ogg.resize(40);  // inside the first header
  const std::string cut = Put("cut.ogg", ogg);
  for (const std::string& path : {bad, cut, platform::CurrentDirectory() + "\\missing.ogg", std::string()}) {
    OggFile f;
    EXPECT_FALSE(f.Open(path.c_str())) << path;
    EXPECT_FALSE(f.IsOpen());
    uint32_t got = 1;
    EXPECT_FALSE(f.Read(&got, 4, &got));
    EXPECT_EQ(f.Tell(), 0);
    EXPECT_EQ(f.GetTimeTotal(), 0.0);
  }
  const std::string good = Put("good.ogg", soundtest::MakeOgg(100));
  OggFile f;
  ASSERT_TRUE(f.Open(good.c_str()));
  EXPECT_FALSE(f.Open(good.c_str()));  // one file per source
  EXPECT_TRUE(f.IsOpen());
  f.Close();
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(OggFileTest, ChainedFilesOpenOnlyWhenEveryStreamKeepsTheFirstOnesFormat) {
  // A later stream that changed the rate or the channels played garbled in the first
  // one's format, with a wrong length.
  struct Link {
    uint32_t frames;
    int channels;
    long rate;
  };
  // The last case differs only in its third link, so comparing just the second with the first is
  // not enough.
  struct Case {
    std::vector<Link> links;
    bool opens;
  };
  // First streams span several pages: the decoder skips a first stream that fits on one.
  const Case cases[] = {
      {{{30000, 2, 44100}, {2000, 2, 44100}}, true},
      {{{30000, 1, 22050}, {2000, 1, 22050}, {500, 1, 22050}}, true},
      {{{30000, 2, 44100}, {2000, 2, 22050}}, false},
      {{{30000, 2, 44100}, {2000, 1, 44100}}, false},
      {{{30000, 2, 22050}, {2000, 2, 22050}, {500, 2, 44100}}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::vector<uint8_t> chain;
    std::vector<int16_t> want;
    uint32_t frames = 0, seed = 1;
    for (const Link& l : c.links) {
      const auto ogg = soundtest::MakeOgg(l.frames, l.channels, l.rate, seed++);
      chain.insert(chain.end(), ogg.begin(), ogg.end());
      const auto pcm = soundtest::DecodeAll(ogg);
      want.insert(want.end(), pcm.begin(), pcm.end());
      frames += l.frames;
    }
    const std::string path = Put("chain" + std::to_string(n++) + ".ogg", chain);
    OggFile f;
    EXPECT_EQ(f.Open(path.c_str()), c.opens) << path;
    EXPECT_EQ(f.IsOpen(), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(f.GetLength(), frames);
    // 100 spare samples let a decode that runs too long show up as a wrong size.
    std::vector<int16_t> got(want.size() + 100);
    uint32_t bytes = 0;
    ASSERT_TRUE(f.Read(got.data(), static_cast<uint32_t>(got.size() * 2), &bytes));
    got.resize(bytes / 2);
    ASSERT_EQ(got.size(), want.size());
    // Stops at the first difference, so a failure gives the index of the wrong sample. The size
    // check above keeps want in range.
    size_t first = 0;
    while (first < got.size() && got[first] == want[first]) ++first;
    EXPECT_EQ(first, got.size());
  }
}
