/*
 * Runs each pixel kernel's plain form and its vector forms on copies of the same random rows and
 * demands equal results, the AVX2 forms only where the processor has them. The kernels write into
 * their first argument, so that row is copied afresh before each call while the shared input rows
 * stay constant. Equal forms could still be wrong alike, so some tests also compare with values
 * worked out by hand or by a simple loop in the test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/effects/PixelKernels.h"

// The SSE2 forms must give the plain forms' bytes for every level, including levels
// outside 0..256 and rows whose length is not a multiple of four.
namespace {

using namespace PixelKernels;

// One set of input rows: d is the row drawn into, s the new picture, o the old one and m the rule
// mask. The fixed seed makes a failure repeatable.
struct Rows {
  std::vector<uint32_t> d, s, o, m;
  explicit Rows(int n, uint32_t seed) : d(n), s(n), o(n), m(n) {
    std::mt19937 rng(seed);
    for (int i = 0; i < n; ++i) {
      d[i] = rng(); s[i] = rng(); o[i] = rng(); m[i] = rng();
    }
    // Extremes every few pixels: the bounds of the channel arithmetic.
    for (int i = 0; i < n; i += 7) { s[i] = 0xFFFFFFFF; o[i] = 0; d[i] = 0x00FFFFFF; }
    // Runs after the loop above and wins where both hit the same pixel, as at 14 (2 * 7 and 3 +
    // 11).
    for (int i = 3; i < n; i += 11) { s[i] = 0; o[i] = 0xFFFFFFFF; d[i] = 0xFF000000; }
  }
};

std::vector<int> Levels() {
  std::vector<int> levels;
  for (int l = -3; l <= 260; ++l) levels.push_back(l);
  // Far outside the range, where a product of level and channel no longer fits 32 bits, so both
  // forms must also wrap or clamp alike.
  for (int l : {300, 511, 512, 65536, 100000, INT_MAX, INT_MIN, -256, -100000}) levels.push_back(l);
  return levels;
}

// 803 is 200 groups of four or 100 groups of eight, with three pixels over in both cases, so the
// vector forms must also get the tail right.
constexpr int kLength = 803;

TEST(PixelKernelsTest, FadeTowardAndCrossFadeMatchThePlainForms) {
  const Rows in(kLength, 1);
  for (int level : Levels()) {
    auto a = in.d, b = in.d;
    FadeTowardPlain(a.data(), in.s.data(), kLength, level);
    FadeTowardSse2(b.data(), in.s.data(), kLength, level);
    ASSERT_EQ(a, b) << "fade toward, level " << level;
    if (HasAvx2()) {
      b = in.d;
      FadeTowardAvx2(b.data(), in.s.data(), kLength, level);
      ASSERT_EQ(a, b) << "fade toward (AVX2), level " << level;
    }
    for (bool invert : {false, true}) {
      a = in.d; b = in.d;
      CrossFadePlain(a.data(), in.s.data(), in.o.data(), kLength, level, invert);
      CrossFadeSse2(b.data(), in.s.data(), in.o.data(), kLength, level, invert);
      ASSERT_EQ(a, b) << "cross-fade, level " << level << " invert " << invert;
      if (HasAvx2()) {
        b = in.d;
        CrossFadeAvx2(b.data(), in.s.data(), in.o.data(), kLength, level, invert);
        ASSERT_EQ(a, b) << "cross-fade (AVX2), level " << level << " invert " << invert;
      }
      // dst as the other picture, as the pan's fade uses it.
      a = in.d; b = in.d;
      // The same buffer is read as the old picture and written as the result, so a kernel must
      // read a pixel of it before it overwrites that pixel.
      CrossFadePlain(a.data(), in.s.data(), a.data(), kLength, level, invert);
      CrossFadeSse2(b.data(), in.s.data(), b.data(), kLength, level, invert);
      ASSERT_EQ(a, b) << "cross-fade in place, level " << level;
    }
  }
}

TEST(PixelKernelsTest, GreyBlendMatchesThePlainForm) {
  const Rows in(kLength, 2);
  for (int level : Levels()) {
    auto a = in.d, b = in.d;
    GreyBlendPlain(a.data(), in.s.data(), in.o.data(), kLength, level);
    GreyBlendSse2(b.data(), in.s.data(), in.o.data(), kLength, level);
    ASSERT_EQ(a, b) << "level " << level;
    if (HasAvx2()) {
      b = in.d;
      GreyBlendAvx2(b.data(), in.s.data(), in.o.data(), kLength, level);
      ASSERT_EQ(a, b) << "AVX2, level " << level;
    }
  }
}

TEST(PixelKernelsTest, RuleKernelsMatchThePlainForms) {
  const Rows in(kLength, 3);
  std::mt19937 rng(4);
  for (int round = 0; round < 300; ++round) {
    uint8_t table8[256];
    int32_t table32[256];
    for (int k = 0; k < 256; ++k) {
      table8[k] = static_cast<uint8_t>(rng());
      // Mostly smooth ramps (whole groups of four inside or outside), some noise.
      table32[k] = round % 3 == 0 ? static_cast<int32_t>(rng() % 900) - 300 : (k * round) / 40 - 100;
    }
    // The second pass hands over a null mask, and the forms must agree there too.
    for (const uint32_t* mask : {in.m.data(), static_cast<const uint32_t*>(nullptr)}) {
      auto a = in.d, b = in.d;
      RuleMixPlain(a.data(), in.s.data(), in.o.data(), mask, table8, kLength);
      RuleMixSse2(b.data(), in.s.data(), in.o.data(), mask, table8, kLength);
      ASSERT_EQ(a, b) << "rule mix, round " << round;
      if (HasAvx2()) {
        b = in.d;
        RuleMixAvx2(b.data(), in.s.data(), in.o.data(), mask, table8, kLength);
        ASSERT_EQ(a, b) << "rule mix (AVX2), round " << round;
      }
      a = in.d; b = in.d;
      RuleBlendPlain(a.data(), in.s.data(), in.o.data(), mask, table32, kLength);
      RuleBlendSse2(b.data(), in.s.data(), in.o.data(), mask, table32, kLength);
      ASSERT_EQ(a, b) << "rule blend, round " << round;
    }
  }
}

// The arithmetic forms of the two rule tables against the tables the effects build.
TEST(PixelKernelsTest, RuleArithmeticMatchesTheTables) {
  const Rows in(kLength, 7);
  for (int p = -3; p <= 330; ++p) {
    uint8_t table[256];
    // The table is 0 up to k = 256 - p, then climbs in steps of 4 for 63 entries, then stays at
    // 255. For p = 100, k = 156 gives 0, 157 gives 4, 219 gives 252 and 220 gives 255. With p at 0
    // or below every entry is 0, and from 320 on every entry is 255, so the loop over p passes
    // both ends.
    for (int k = 0; k < 256; ++k)
      table[k] = 256 - k >= p ? 0 : 320 - k > p ? static_cast<uint8_t>(4 * (p - 256 + k)) : 255;
    auto a = in.d, b = in.d;
    RuleMixPlain(a.data(), in.s.data(), in.o.data(), in.m.data(), table, kLength);
    RuleRampSse2(b.data(), in.s.data(), in.o.data(), in.m.data(), p, kLength);
    ASSERT_EQ(a, b) << "ramp, p " << p;
    if (HasAvx2()) {
      b = in.d;
      RuleRampAvx2(b.data(), in.s.data(), in.o.data(), in.m.data(), p, kLength);
      ASSERT_EQ(a, b) << "ramp (AVX2), p " << p;
    }
  }
  for (int level : Levels()) {
    int32_t table[256];
    // Multiplied as unsigned because the large levels overflow, which is undefined for signed
    // numbers; the cast back makes the shift keep the sign. Level 65536 squares to 2^32 and wraps
    // to 0.
    const int32_t square = static_cast<int32_t>(static_cast<uint32_t>(level) * static_cast<uint32_t>(level)) >> 8;
    // Each entry is (k * level >> 8) + (level * level >> 8). At level 128, k = 255 gives 127 + 64
    // = 191.
    for (int k = 0; k < 256; ++k)
      table[k] = static_cast<int32_t>(
          static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(k) * static_cast<uint32_t>(level)) >> 8) +
          static_cast<uint32_t>(square));
    for (const uint32_t* mask : {in.m.data(), static_cast<const uint32_t*>(nullptr)}) {
      auto a = in.d, b = in.d;
      RuleBlendPlain(a.data(), in.s.data(), in.o.data(), mask, table, kLength);
      RuleBlendLevelSse2(b.data(), in.s.data(), in.o.data(), mask, level, kLength);
      ASSERT_EQ(a, b) << "rule blend, level " << level;
      if (HasAvx2()) {
        b = in.d;
        RuleBlendLevelAvx2(b.data(), in.s.data(), in.o.data(), mask, level, kLength);
        ASSERT_EQ(a, b) << "rule blend (AVX2), level " << level;
      }
    }
  }
}

TEST(PixelKernelsTest, MaskedCopyMatchesThePlainForm) {
  const Rows in(kLength, 5);
  // The sixteen values of bits cover every on and off choice for four neighbouring columns; 5
  // copies columns 0 and 2 of each group.
  for (int bits = 0; bits < 16; ++bits) {
    uint32_t pattern[4];
    for (int c = 0; c < 4; ++c) pattern[c] = (bits >> c) & 1 ? 0x00FFFFFFu : 0u;
    auto a = in.d, b = in.d;
    MaskedCopyPlain(a.data(), in.s.data(), kLength, pattern);
    MaskedCopySse2(b.data(), in.s.data(), kLength, pattern);
    ASSERT_EQ(a, b) << bits;
    for (int i = 0; i < kLength; ++i) {
      // Checked against the rule itself: a copied pixel takes three channels from the source but
      // keeps its own top byte.
      const uint32_t expect = pattern[i & 3] ? (in.d[i] & 0xFF000000u) | (in.s[i] & 0x00FFFFFFu) : in.d[i];
      ASSERT_EQ(a[i], expect) << i;
    }
  }
}

TEST(PixelKernelsTest, MixWhereMatchesThePlainForm) {
  const Rows in(kLength, 8);
  std::vector<uint8_t> valid(kLength);
  // Gives an uneven pattern, true at 0, 3, 5, 7, 9, 11, so that groups of four hold different
  // mixes of flags.
  for (int i = 0; i < kLength; ++i) valid[i] = (i * 7 / 5) % 3 == 0;
  for (int keep : {-1, 0, 1, 77, 128, 255, 256, 300}) {
    auto a = in.d, b = in.d;
    MixWherePlain(a.data(), in.s.data(), valid.data(), kLength, keep);
    MixWhereSse2(b.data(), in.s.data(), valid.data(), kLength, keep);
    ASSERT_EQ(a, b) << keep;
    // Where the flag is 0 the pixel must stay as it was whatever keep is, even at -1 or 300.
    for (int i = 0; i < kLength; ++i)
      if (!valid[i]) {
        ASSERT_EQ(a[i], in.d[i]) << i;
      }
  }
}

TEST(PixelKernelsTest, BlendWeightsMatchThePlainForm) {
  const Rows in(kLength, 9);
  std::vector<uint8_t> k(kLength);
  for (int i = 0; i < kLength; ++i) k[i] = i % 9 == 0 ? 0 : static_cast<uint8_t>(i * 31);
  // 40 is a multiple of eight, so counted from the start of the row these zeros fill two groups of
  // four and one of eight.
  for (int i = 40; i < 48; ++i) k[i] = 0;  // a whole group left alone
  auto a = in.d, b = in.d;
  BlendWeightsPlain(a.data(), in.s.data(), k.data(), kLength);
  BlendWeightsSse2(b.data(), in.s.data(), k.data(), kLength);
  EXPECT_EQ(a, b);
  if (HasAvx2()) {
    b = in.d;
    BlendWeightsAvx2(b.data(), in.s.data(), k.data(), kLength);
    EXPECT_EQ(a, b) << "AVX2";
  }
  for (int i = 40; i < 48; ++i) EXPECT_EQ(a[i], in.d[i]);
}

TEST(PixelKernelsTest, ShadeMatchesThePlainFormAndClamps) {
  const Rows in(kLength, 6);
  std::vector<int8_t> shade(kLength);
  // 37 is odd, so 256 pixels in a row meet every shade from -128 to 127 once, and the row is long
  // enough for that.
  for (int i = 0; i < kLength; ++i) shade[i] = static_cast<int8_t>((i * 37) % 256 - 128);
  auto a = in.d, b = in.d;
  ShadePlain(a.data(), shade.data(), kLength);
  ShadeSse2(b.data(), shade.data(), kLength);
  EXPECT_EQ(a, b);
  // By hand: with -16, 0x10 becomes 0, 0xF0 becomes 0xE0 and 0x05 would be -11 and stops at 0.
  // With 16, 0x80 becomes 0x90.
  uint32_t px[2] = {0xAA10F005, 0x00808080};
  const int8_t by[2] = {-16, 16};
  Shade(px, by, 2);
  EXPECT_EQ(px[0], 0xAA00E000u);  // channels below 0 stop at 0, the fourth byte stays
  EXPECT_EQ(px[1], 0x00909090u);
}

// The kernels against the effects' formulas, at chosen pixels.
TEST(PixelKernelsTest, FormulaCases) {
  // fade and cross are the results expected from the two kernels, each starting from the same d.
  struct Case { uint32_t d, s, o; int level; uint32_t fade, cross; };
  const Case cases[] = {
      // black toward white at 128: 0 + 127 - 0; cross-fade 127 + 0.
      {0xAB000000, 0x00FFFFFF, 0x00000000, 128, 0xAB7F7F7F, 0xAB7F7F7F},
      // level 256 is an exact copy for the cross-fade.
      {0x00123456, 0x00C08040, 0x00FFFFFF, 256, 0x00123456, 0x00C08040},
  };
  for (const Case& c : cases) {
    uint32_t d = c.d;
    FadeToward(&d, &c.s, 1, c.level);
    if (c.level <= 255) {
      EXPECT_EQ(d, c.fade) << c.level;
    }
    d = c.d;
    CrossFade(&d, &c.s, &c.o, 1, c.level, false);
    EXPECT_EQ(d, c.cross) << c.level;
  }
  // Grey blend at 128: the new picture's (B + G + R) / 3 in every channel.
  uint32_t d = 0x77000000, s = 0x00306090, o = 0x00FFFFFF;
  // (0x90 + 0x60 + 0x30) / 3 is 288 / 3 = 96, or 0x60, and the top byte 0x77 stays from d.
  GreyBlend(&d, &s, &o, 1, 128);
  EXPECT_EQ(d, 0x77606060u);
  // Level 0 copies the old picture's channels.
  d = 0; GreyBlend(&d, &s, &o, 1, 0);
  EXPECT_EQ(d, 0x00FFFFFFu);
}

}  // namespace

namespace {

// Ragged extents, unused columns, columns read from elsewhere and key pixels, on rows
// above, inside and below the extents.
TEST(PixelKernelsTest, KeyedColumnsMatchThePlainForm) {
  if (!PixelKernels::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
  const Rows in(kLength, 9);
  std::mt19937 rng(3);
  const uint32_t key = 0x0000FF00;
  auto s = in.s;
  for (int i = 0; i < kLength; i += 5) s[i] = key;
  std::vector<int32_t> from(kLength), to(kLength), column(kLength);
  for (int c = 0; c < kLength; ++c) {
    // Columns 80 to 95 make sixteen unused neighbours, two whole groups of eight, while every
    // thirteenth column leaves a single gap.
    const bool used = c % 13 != 0 && (c < 80 || c >= 96);  // a whole stretch unused
    // An unused column gets the empty extent 0 to 0 and the source column -1, which is no valid
    // index, so it must not be read.
    from[c] = used ? static_cast<int32_t>(rng() % 20) : 0;
    to[c] = used ? from[c] + static_cast<int32_t>(rng() % 20) : 0;
    column[c] = used ? (c % 3 == 0 ? c : static_cast<int32_t>(rng() % kLength)) : -1;
  }
  // Extents start at 0 to 19 and end at 38 at the latest, so -1 lies above all of them and 40
  // below, while the rows between fall inside some columns only.
  for (int y : {-1, 0, 5, 19, 25, 40}) {
    auto a = in.d, b = in.d;
    PixelKernels::KeyedColumnsPlain(a.data(), s.data(), from.data(), to.data(), column.data(), y, kLength, key);
    PixelKernels::KeyedColumnsAvx2(b.data(), s.data(), from.data(), to.data(), column.data(), y, kLength, key);
    ASSERT_EQ(a, b) << "row " << y;
  }
}

}  // namespace

namespace {

// Masked keyed rows: masks on and off in stretches and single pixels, key pixels inside
// and outside the mask, lengths that leave tails.
TEST(PixelKernelsTest, KeyedMaskMatchesThePlainForm) {
  const uint32_t key = 0x0000FF00;
  // 1 and 3 are shorter than a group of four, 4 and 8 fill whole groups, and 7 and 13 leave a tail
  // behind one.
  for (int n : {1, 3, 4, 7, 8, 13, 800}) {
    std::vector<uint32_t> s(n), d(n), mask(n);
    for (int i = 0; i < n; ++i) {
      s[i] = i % 5 == 0 ? key : 0x01000000u * (i & 0xFF) + 0x10203u * i;
      d[i] = 0xFF000000u | (0x30507u * i);
      // Nine pixels on, then nine off with single ones on: 0 to 8 are on, and of 9 to 17 only 9,
      // 13 and 17.
      mask[i] = (i / 9) % 2 == 0 || i % 4 == 1 ? ~0u : 0u;
    }
    // Worked out by a loop here, so the plain form is tested too. A pixel that passes mask and key
    // is copied whole, top byte included.
    std::vector<uint32_t> expected = d;
    for (int i = 0; i < n; ++i)
      if (mask[i] && s[i] != key) expected[i] = s[i];
    auto a = d, b = d, c = d;
    PixelKernels::KeyedMaskPlain(a.data(), s.data(), mask.data(), n, key);
    PixelKernels::KeyedMaskSse2(b.data(), s.data(), mask.data(), n, key);
    EXPECT_EQ(a, expected) << n;
    EXPECT_EQ(b, expected) << n;
    if (PixelKernels::HasAvx2()) {
      PixelKernels::KeyedMaskAvx2(c.data(), s.data(), mask.data(), n, key);
      EXPECT_EQ(c, expected) << n;
    }
  }
}

}  // namespace
