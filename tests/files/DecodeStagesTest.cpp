#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>

#include "engine/files/DecodeStages.h"
#include "tools/pack/StageEncoders.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// Runs of a few colours with noise, like picture rows.
std::vector<uint8_t> PictureLike(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v;
  v.reserve(n);
  while (v.size() < n) {
    uint8_t c = static_cast<uint8_t>(rng() % 6 * 40);
    size_t run = 1 + rng() % 200;
    for (size_t i = 0; i < run && v.size() < n; ++i) v.push_back(static_cast<uint8_t>(c + (rng() % 16 == 0)));
  }
  return v;
}

std::vector<uint8_t> TextLike(size_t n, uint32_t seed) {
  static const char* words[] = {"the ", "garden ", "\x82\xA0", "\x82\xA2", "said ", "night ", "\r\n", "rain "};
  std::mt19937 rng(seed);
  std::vector<uint8_t> v;
  v.reserve(n + 8);
  while (v.size() < n) {
    const char* w = words[rng() % 8];
    v.insert(v.end(), w, w + std::char_traits<char>::length(w));
  }
  v.resize(n);
  return v;
}

std::vector<uint8_t> Repetitive(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>("abcab"[i % 5]);
  return v;
}

constexpr uint32_t kAllStages = kPackScrambled | kPackRecency | kPackRange | kPackLzss | kPackBwt;

void ExpectRoundTrip(uint32_t flags, const std::vector<uint8_t>& data, const std::string& what) {
  auto stored = EncodeStages(flags, data);
  ASSERT_TRUE(stored) << what;
  std::vector<uint8_t> block = *stored;
  ASSERT_TRUE(RunDecodeStages(flags, block)) << what << " flags " << std::hex << flags;
  EXPECT_TRUE(block == data) << what << " flags " << std::hex << flags;
}

TEST(DecodeStages, EveryCombinationRoundTrips) {
  const std::pair<std::string, std::vector<uint8_t>> inputs[] = {
      {"empty", {}},
      {"one", {0x41}},
      {"three", {0, 0xFF, 0}},
      {"ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"random", RandomBytes(5000, 1)},
      {"repetitive", Repetitive(20000)},
      {"zeros", std::vector<uint8_t>(9000, 0)},
      {"picture", PictureLike(30000, 2)},
      {"text", TextLike(30000, 3)},
  };
  const uint32_t bits[] = {kPackScrambled, kPackRecency, kPackRange, kPackLzss, kPackBwt};
  for (uint32_t combo = 0; combo < 32; ++combo) {
    uint32_t flags = 0;
    for (int b = 0; b < 5; ++b)
      if (combo & (1u << b)) flags |= bits[b];
    for (const auto& [name, data] : inputs) ExpectRoundTrip(flags, data, name);
  }
}

// One case per test, so that the large blocks run side by side under CTest.
class EightMebibyteBlocks : public ::testing::TestWithParam<std::pair<int, uint32_t>> {};

TEST_P(EightMebibyteBlocks, RoundTrip) {
  const auto [kind, flags] = GetParam();
  const std::vector<uint8_t> data = kind == 0   ? PictureLike(kMaxBwtBlock, 4)
                                    : kind == 1 ? TextLike(kMaxBwtBlock, 5)
                                                : RandomBytes(kMaxBwtBlock, 6);
  ExpectRoundTrip(flags, data, kind == 0 ? "picture" : kind == 1 ? "text" : "random");
}

INSTANTIATE_TEST_SUITE_P(Stages, EightMebibyteBlocks,
                         ::testing::Values(std::pair{0, kPackScrambled}, std::pair{0, kPackRecency},
                                           std::pair{0, kPackRange}, std::pair{0, kPackLzss}, std::pair{0, kPackBwt},
                                           std::pair{0, kAllStages}, std::pair{1, kAllStages},
                                           std::pair{2, kPackLzss | kPackRange}));

TEST(InverseBwt, SizeLimit) {
  std::vector<uint8_t> over(kMaxBwtBlock + 1, 'x');
  EXPECT_FALSE(EncodeBwt(over));
  over.insert(over.end(), {0, 0, 0, 0});
  std::vector<uint8_t> out;
  EXPECT_FALSE(DecodeInverseBwt(over, out));
  // The same entry fails as a whole chain, even when an earlier stage produced it.
  auto lzss = EncodeLzss(over);
  EXPECT_FALSE(RunDecodeStages(kPackLzss | kPackBwt, lzss));
}

// The recency decoder one bit at a time, to hold the fast one to on damaged streams.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes), left_(uint64_t{bytes.size()} * 8) {}
  bool Bit(uint32_t& bit) {
    if (left_ == 0) return false;
    --left_;
    bit = (bytes_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
    ++pos_;
    return true;
  }
  bool Bits(int n, uint32_t& value) {
    if (left_ < static_cast<uint64_t>(n)) return false;
    value = 0;
    for (int i = 0; i < n; ++i) {
      uint32_t b = 0;
      Bit(b);
      value = (value << 1) | b;
    }
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t left_;
  uint64_t pos_ = 0;
};

constexpr int kReferencePlaces = 15;

bool ReferenceRecency(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (in.size() < 4) return false;
  const uint32_t n = ReadBigEndian32(in.data());
  const std::span<const uint8_t> stream = in.subspan(4);
  // Every byte costs at least two bits (a flag and a one-bit code).
  if (n > kMaxDataSize || uint64_t{n} > uint64_t{stream.size()} * 8 / 2) return false;
  out.assign(n, 0);
  BitReader bits(stream);
  uint8_t recent[kReferencePlaces];  // recent[0] has place 1
  int used = 0;
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t flag;
    if (!bits.Bit(flag)) break;
    uint8_t byte;
    int found = -1;
    if (flag) {
      int zeros = 0;
      uint32_t b = 0;
      for (;;) {
        if (!bits.Bit(b)) return true;  // the zeros reach the end: early end, the rest stays zero
        if (b) break;
        ++zeros;
      }
      if (zeros > 3) return false;  // a place above 15
      uint32_t place = 1;
      for (int i = 0; i < zeros; ++i) {
        if (!bits.Bit(b)) return true;
        place = place * 2 + b;
      }
      if (place > static_cast<uint32_t>(used)) return false;
      found = static_cast<int>(place) - 1;
      byte = recent[found];
    } else {
      uint32_t v;
      if (!bits.Bits(8, v)) break;
      byte = static_cast<uint8_t>(v);
      for (int i = 0; i < used; ++i)
        if (recent[i] == byte) {
          found = i;
          break;
        }
    }
    out[k] = byte;
    if (found < 0) {
      if (used < kReferencePlaces) ++used;
      found = used - 1;  // the oldest leaves when the list is full
    }
    std::memmove(recent + 1, recent, static_cast<size_t>(found));
    recent[0] = byte;
  }
  return true;
}

// The walk of n steps from the primary row, one row at a time. A damaged last column
// can make several cycles, and then the walk goes round the primary row's again.
std::vector<uint8_t> NaiveInverseBwt(const std::vector<uint8_t>& last, uint32_t primary) {
  const size_t n = last.size();
  std::vector<uint32_t> start(256, 0);
  for (uint8_t b : last) ++start[b];
  uint32_t running = 0;
  for (uint32_t& c : start) c = (running += c) - c;
  std::vector<uint32_t> row(n);
  for (size_t i = 0; i < n; ++i) row[start[last[i]]++] = static_cast<uint32_t>(i);
  std::vector<uint8_t> out(n);
  uint32_t p = primary;
  for (size_t k = 0; k < n; ++k) {
    p = row[p];
    out[k] = last[p];
  }
  return out;
}

TEST(InverseBwt, AnyLastColumnGivesThePlainWalk) {
  struct Case {
    const char* what;
    std::vector<uint8_t> last;
    uint32_t primary;
  };
  const Case cases[] = {
      {"small random", RandomBytes(5000, 21), 1234},
      {"large random", RandomBytes(300000, 22), 77777},
      {"large random, primary on a cut", RandomBytes(300000, 23), 4096},
      {"large random, primary zero", RandomBytes(300000, 24), 0},
      {"large random, last row", RandomBytes(300000, 25), 299999},
      {"one byte repeated", std::vector<uint8_t>(200000, 'q'), 5},
      {"two halves", PictureLike(1 << 20, 26), 999},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> in = c.last;
    in.insert(in.end(), {static_cast<uint8_t>(c.primary >> 24), static_cast<uint8_t>(c.primary >> 16),
                         static_cast<uint8_t>(c.primary >> 8), static_cast<uint8_t>(c.primary)});
    std::vector<uint8_t> out;
    ASSERT_TRUE(DecodeInverseBwt(in, out)) << c.what;
    EXPECT_TRUE(out == NaiveInverseBwt(c.last, c.primary)) << c.what;
  }
}

TEST(Recency, DamagedStreamsDecodeAsBitByBit) {
  const std::vector<uint8_t> good = EncodeRecency(TextLike(3000, 31));
  std::mt19937 rng(32);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<uint8_t> in = good;
    in.resize(4 + rng() % (good.size() - 4));
    for (int f = trial % 4; f > 0; --f) in[4 + rng() % (in.size() - 4)] ^= static_cast<uint8_t>(1u << (rng() % 8));
    std::vector<uint8_t> fast, slow;
    const bool fastOk = DecodeRecency(in, fast), slowOk = ReferenceRecency(in, slow);
    ASSERT_EQ(fastOk, slowOk) << trial;
    ASSERT_TRUE(fast == slow) << trial;
  }
}

TEST(WordScrambler, LeavesTheTrailingBytes) {
  const std::vector<uint8_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<uint8_t> block = plain;
  ScrambleWords(block);
  EXPECT_NE(std::vector<uint8_t>(block.begin(), block.begin() + 4), std::vector<uint8_t>(plain.begin(), plain.begin() + 4));
  EXPECT_NE(std::vector<uint8_t>(block.begin() + 4, block.begin() + 8),
            std::vector<uint8_t>(plain.begin() + 4, plain.begin() + 8));
  EXPECT_EQ(block[8], 9);
  EXPECT_EQ(block[9], 10);
  UnscrambleWords(block);
  EXPECT_EQ(block, plain);
}

std::vector<uint8_t> Decoded(bool (*stage)(std::span<const uint8_t>, std::vector<uint8_t>&),
                             const std::vector<uint8_t>& in, bool* ok = nullptr) {
  std::vector<uint8_t> out = {0xEE};
  bool r = stage(in, out);
  if (ok) *ok = r;
  return out;
}

TEST(DecodeStages, AnnouncedLengthsAndEarlyEnds) {
  bool ok = false;
  // A recency stream of N = 0 gives an empty block.
  EXPECT_EQ(Decoded(DecodeRecency, {0, 0, 0, 0}, &ok), std::vector<uint8_t>{});
  EXPECT_TRUE(ok);
  // A range stream that starts with the end symbol: N bytes, none written.
  std::vector<uint8_t> endFirst = EncodeRange({});
  endFirst[3] = 5;
  EXPECT_EQ(Decoded(DecodeRange, endFirst, &ok), std::vector<uint8_t>(5, 0));
  EXPECT_TRUE(ok);
  // A match into the ring before anything was written there reads zeros.
  EXPECT_EQ(Decoded(DecodeLzss, {0, 0, 0, 4, 0x01, 'X', 0x10, 0x00}, &ok), (std::vector<uint8_t>{'X', 0, 0, 0}));
  EXPECT_TRUE(ok);
  // A match never writes past N.
  EXPECT_EQ(Decoded(DecodeLzss, {0, 0, 0, 2, 0x00, 0xEE, 0xFF}, &ok), (std::vector<uint8_t>{0, 0}));
  EXPECT_TRUE(ok);
  // Early ends leave zeros behind what was decoded.
  EXPECT_EQ(Decoded(DecodeLzss, {0, 0, 0, 6, 0xFF, 'a', 'b', 'c'}, &ok), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0}));
  EXPECT_TRUE(ok);
  std::vector<uint8_t> recency = EncodeRecency(Repetitive(64));
  recency.resize(24);  // still within what its bits can announce
  std::vector<uint8_t> out = Decoded(DecodeRecency, recency, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(out.size(), 64u);
  EXPECT_EQ(out[0], 'a');
  EXPECT_EQ(out[63], 0);
  std::vector<uint8_t> range = EncodeRange(RandomBytes(1000, 7));
  range.resize(range.size() / 2);
  EXPECT_EQ(Decoded(DecodeRange, range, &ok).size(), 1000u);
  EXPECT_TRUE(ok);
  // A run of zeros for a place that reaches the end of the input is an early end, however
  // long: 'A' literal, 'A' at place 1, then a flag and only zeros.
  for (std::vector<uint8_t> in : {std::vector<uint8_t>{0, 0, 0, 3, 0x20, 0xF0}, {0, 0, 0, 3, 0x20, 0xF0, 0, 0}}) {
    EXPECT_EQ(Decoded(DecodeRecency, in, &ok), (std::vector<uint8_t>{'A', 'A', 0}));
    EXPECT_TRUE(ok);
  }
}

// A range-coded stream cut anywhere decodes exactly its bytes up to where it would need
// one past the end; nothing after that is written, so no byte appears that no input made.
TEST(Range, CutStreamsWriteOnlyWhatTheInputHolds) {
  std::vector<uint8_t> data = RandomBytes(3000, 17);
  for (uint8_t& b : data) b |= 1;  // no zeros, so a written byte shows
  const std::vector<uint8_t> stream = EncodeRange(data);
  size_t before = 0;
  for (size_t cut = 4; cut <= stream.size(); cut += 7) {
    std::vector<uint8_t> in(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    bool ok = false;
    const std::vector<uint8_t> out = Decoded(DecodeRange, in, &ok);
    ASSERT_TRUE(ok) << cut;
    ASSERT_EQ(out.size(), data.size());
    size_t good = 0;
    while (good < out.size() && out[good] == data[good]) ++good;
    for (size_t i = good; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "cut " << cut << " byte " << i;
    EXPECT_GE(good, before) << cut;
    before = good;
  }
  EXPECT_EQ(before, data.size()) << "the whole stream decodes whole";
}

// Streams made by hand, not by the project's encoders, so that an order or a flag value
// swapped in both the encoders and the decoders shows.
TEST(DecodeStages, HandMadeStreamsRunInTheFixedOrder) {
  {
    SCOPED_TRACE("0x300: LZSS, then the inverse transform");
    // Eight literals, a match of three bytes from the untouched ring (zeros), a literal:
    // the last column "RVELLMOA" and the primary index 7.
    const std::vector<uint8_t> stored = {0, 0, 0, 12, 0xFF, 'R', 'V', 'E', 'L', 'L', 'M', 'O', 'A', 0x02, 0x00, 0x00, 0x07};
    EXPECT_EQ(Decoded(DecodeLzss, stored), (std::vector<uint8_t>{'R', 'V', 'E', 'L', 'L', 'M', 'O', 'A', 0, 0, 0, 7}));
    std::vector<uint8_t> block = stored;
    ASSERT_TRUE(RunDecodeStages(0x300, block));
    EXPECT_EQ(block, (std::vector<uint8_t>{'V', 'E', 'L', 'L', 'M', 'O', 'R', 'A'}));
  }
  {
    SCOPED_TRACE("0x3: the recency coder, then the range coder");
    // Literal 00, 00 twice at place 1, six literals, 00 again at place 7 (gamma 00111):
    // a range-coded stream of "OK".
    const std::vector<uint8_t> stored = {0, 0, 0, 10, 0x00, 0x78, 0x08, 0x9C, 0xFC, 0x35, 0x9F, 0x85, 0xD3, 0x80, 0x80};
    EXPECT_EQ(Decoded(DecodeRecency, stored), (std::vector<uint8_t>{0, 0, 0, 2, 0x4E, 0xFC, 0x6B, 0x7E, 0x2E, 0x00}));
    std::vector<uint8_t> block = stored;
    ASSERT_TRUE(RunDecodeStages(0x3, block));
    EXPECT_EQ(block, (std::vector<uint8_t>{'O', 'K'}));
  }
}

TEST(DecodeStages, DamagedInputIsRefused) {
  using Stage = bool (*)(std::span<const uint8_t>, std::vector<uint8_t>&);
  struct Case {
    const char* what;
    Stage stage;
    std::vector<uint8_t> in;
  } cases[] = {
      {"recency short", DecodeRecency, {0, 0, 1}},
      {"range short", DecodeRange, {}},
      {"lzss short", DecodeLzss, {0, 0}},
      {"bwt short", DecodeInverseBwt, {0, 0, 0}},
      {"recency 4 GiB", DecodeRecency, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"range 4 GiB", DecodeRange, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"lzss 4 GiB", DecodeLzss, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"recency more than its bits hold", DecodeRecency, {0, 0, 0, 9, 0xFF, 0xFF}},
      {"lzss more than its matches hold", DecodeLzss, {0, 0, 0, 28, 0, 1, 0xFF}},
      {"recency place never used", DecodeRecency, {0, 0, 0, 1, 0xC0}},
      {"recency place above 15", DecodeRecency, {0, 0, 0, 1, 0x84, 0}},
      {"recency place above 15 in the last bits", DecodeRecency, {0, 0, 0, 3, 0x20, 0xF0, 0x80}},
      {"bwt index past the block", DecodeInverseBwt, {'a', 'b', 0, 0, 0, 2}},
      {"bwt huge index", DecodeInverseBwt, {'a', 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_FALSE(c.stage(c.in, out)) << c.what;
  }
}

TEST(DecodeStages, RunSideBySide) {
  const std::vector<uint8_t> a = TextLike(200000, 8), b = PictureLike(200000, 9);
  const auto sa = *EncodeStages(kAllStages, a), sb = *EncodeStages(kAllStages, b);
  bool okA = true, okB = true;
  auto work = [](std::vector<uint8_t> stored, const std::vector<uint8_t>& expect, bool& ok) {
    for (int i = 0; i < 4 && ok; ++i) {
      std::vector<uint8_t> block = stored;
      ok = RunDecodeStages(kAllStages, block) && block == expect;
    }
  };
  std::thread t1(work, sa, std::cref(a), std::ref(okA));
  std::thread t2(work, sb, std::cref(b), std::ref(okB));
  t1.join();
  t2.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
}

}  // namespace
