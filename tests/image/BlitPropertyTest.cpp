/*
 * Compares the plain and SIMD blit kernels on thousands of random blits, then checks blits of a
 * picture onto itself against fixed results. Each trial draws its parameters, source and starting
 * picture once, then repeats the same blit for every kernel set on a fresh copy of the start. The
 * first set's pixels become the reference for the others. Since all random numbers come from one
 * generator, adding or moving a draw changes every trial after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "tests/image/ImageTestSupport.h"

namespace {

using image_test::AllKernelSets;
using image_test::CpuLevelScope;
using image_test::KernelScope;
using image_test::PixelsOf;

// Pixels that sit on the formulas' edges turn up often; the rest are random.
uint32_t RandomPixel(std::mt19937& rng) {
  static const uint32_t special[] = {0x0000FF00, 0x0100FF00, 0x00000000, 0xFFFFFFFF, 0x00FFFFFF,
                                     0xFF000000, 0x80FFFFFF, 0x80000000, 0x01FFFFFF, 0xFE808080};
  // The low bits choose the branch and higher bits the entry, so one random word serves both
  // choices without tying them together.
  const uint32_t r = rng();
  if (r % 4 == 0) return special[(r >> 8) % std::size(special)];
  // Five of the six entries are fixed edge alphas and the last is a random byte, so about five in
  // six of these pixels get an edge alpha.
  const uint32_t alphas[] = {0, 255, 128, 1, 254, (r >> 24)};
  return (rng() & 0x00FFFFFF) | alphas[(r >> 4) % std::size(alphas)] << 24;
}

std::unique_ptr<ImageHandle> RandomPicture(std::mt19937& rng, int32_t w, int32_t h) {
  auto pic = std::make_unique<ImageHandle>();
  pic->GetSurface()->Create(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) *pic->GetSurface()->PixelAt(x, y) = RandomPixel(rng);
  return pic;
}

uint32_t RandomFactor(std::mt19937& rng) {
  static const uint32_t edges[] = {0, 0xFFFFFF, 0x808080, 0x010101, 0xFEFEFE};
  const uint32_t r = rng();
  // Roughly a third of the factors come from the edge list.
  if (r % 3 == 0) return edges[(r >> 8) % std::size(edges)];
  // Mostly the callers' form (fourth byte 0); sometimes a fourth byte for the MMX blend.
  return rng() & (r % 5 == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

// One blit with its parameters. An empty optional reaches the surface as a null pointer, and self
// makes the destination its own source.
struct Trial {
  int op;
  int32_t x, y;
  uint32_t dstFactor, srcFactor;
  std::optional<Rect> srcRect;
  std::optional<Size> stretch;
  std::optional<Rect> clip;
  bool self;
};

// Performs the blit and returns what PrepareBlt said about the same arguments, so the caller can
// count the trials that really drew.
int Draw(Surface& d, ImageHandle* src, const Trial& t) {
  const Rect* sr = t.srcRect ? &*t.srcRect : nullptr;
  const Size* st = t.stretch ? &*t.stretch : nullptr;
  // The surface takes the clip through a pointer it may write to. The copy keeps the trial
  // unchanged for the next kernel set.
  std::optional<Rect> clip = t.clip;
  Rect* c = clip ? &*clip : nullptr;
  const int prepared = [&] {
    // The probe gets a clip of its own for the same reason: nothing it writes may reach the real
    // draw below.
    std::optional<Rect> probeClip = t.clip;
    return d.PrepareBlt(src, t.x, t.y, sr, st, probeClip ? &*probeClip : nullptr);
  }();
  switch (t.op) {
    case 0: d.BltKeyed(src, t.x, t.y, sr, st, c); break;
    case 1: d.Blt(src, t.x, t.y, sr, st, c); break;
    case 2: d.BltBlend(src, t.x, t.y, t.dstFactor, t.srcFactor, sr, st, c); break;
    case 3: d.BltAlpha(src, t.x, t.y, sr, st, c); break;
    case 4: d.BltTinted(src, t.x, t.y, t.dstFactor, t.srcFactor, sr, st, c); break;
  }
  return prepared;
}

// Both ends are included, so lo must not be greater than hi.
int32_t Between(std::mt19937& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

// Plain and SIMD kernels give the same pixels for every blit, family, clip and stretch.
TEST(BlitProperty, SimdMatchesPlainOnRandomPictures) {
  const std::vector<const BlitKernelSet*> sets = AllKernelSets();
  // With a single set there would be nothing to compare, and the test would pass without showing
  // anything.
  ASSERT_GE(sets.size(), 2u) << "no SIMD kernel set on this machine";
  // The fixed seed repeats the same trials on every run with the same standard library, so the
  // trial number in a failure message is enough to find it again.
  std::mt19937 rng(20261219);
  int drawn = 0;
  for (int i = 0; i < 20000; ++i) {
    // Odd trials use the MMX family and even ones the generic family. The scope comes before
    // RandomPicture, which creates its surfaces under it.
    CpuLevelScope level(i % 2 ? 4 : 2);
    const int32_t sw = Between(rng, 1, 67), sh = Between(rng, 1, 9);
    const int32_t dw = Between(rng, 1, 67), dh = Between(rng, 1, 9);
    Trial t{};
    t.op = int(rng() % 5);
    t.self = rng() % 8 == 0;
    // The ranges below must follow the picture really read, which is the destination when the
    // trial blits onto itself.
    const int32_t srcW = t.self ? dw : sw, srcH = t.self ? dh : sh;
    // Lets the picture hang over the left edge by about half its width: a source 10 wide starts
    // anywhere from -8 to dw - 1.
    t.x = Between(rng, -srcW / 2 - 3, dw - 1);
    t.y = Between(rng, -srcH / 2 - 2, dh - 1);
    t.dstFactor = RandomFactor(rng);
    t.srcFactor = RandomFactor(rng);
    if (rng() % 3) {
      // Now and then a rectangle one pixel outside the source, which must draw nothing.
      const int32_t out = rng() % 10 == 0 ? 1 : 0;
      const int32_t l = Between(rng, 0, srcW - 1) - out, tp = Between(rng, 0, srcH - 1);
      t.srcRect = Rect{l, tp, Between(rng, l + 1, srcW), Between(rng, tp + 1, srcH) + out};
    }
    if (rng() % 2) t.stretch = Size{Between(rng, 1, 80), Between(rng, 1, 14)};
    if (rng() % 2) {
      const int32_t l = Between(rng, -3, dw - 1), tp = Between(rng, -3, dh - 1);
      // The clip may reach up to three pixels past the destination on each side, so clipping to
      // the picture itself is tried too.
      t.clip = Rect{l, tp, Between(rng, l + 1, dw + 3), Between(rng, tp + 1, dh + 3)};
    }
    auto src = RandomPicture(rng, sw, sh);
    auto start = RandomPicture(rng, dw, dh);
    const std::vector<uint32_t> before = PixelsOf(*start->GetSurface());

    std::vector<uint32_t> reference;
    for (const BlitKernelSet* k : sets) {
      SCOPED_TRACE(testing::Message() << "trial " << i << " kernels " << k->name << " op " << t.op);
      KernelScope use(k);
      auto dst = std::make_unique<ImageHandle>();
      dst->GetSurface()->Create(dw, dh);
      // Writes the whole picture through the address of its first pixel, which relies on the rows
      // lying one after another without gaps.
      std::copy(before.begin(), before.end(), dst->GetSurface()->PixelAt(0, 0));
      const int prepared = Draw(*dst->GetSurface(), t.self ? dst.get() : src.get(), t);
      if (k == sets.front()) {
        reference = PixelsOf(*dst->GetSurface());
        // Counted for the first set alone, so that a trial adds at most one however many sets
        // there are.
        drawn += prepared == kBltDraw;
      } else {
        ASSERT_EQ(PixelsOf(*dst->GetSurface()), reference);
      }
    }
  }
  // The trials must mostly draw, or they would show nothing.
  EXPECT_GT(drawn, 10000);
}

// A picture blitted onto itself reads the picture as it was before the blit, whatever
// the overlap.
TEST(BlitProperty, SelfOverlapReadsTheOldPicture) {
  for (const BlitKernelSet* k : AllKernelSets()) {
    SCOPED_TRACE(k->name);
    KernelScope use(k);
    auto pic = image_test::MakeFilled(9, 1, [](int32_t x, int32_t) { return uint32_t(x); });
    // Pixels 0 to 6 land on 2 to 8. A plain left-to-right copy would read pixels it had just
    // written and give 0, 1, 0, 1, 0, 1 and so on.
    pic->GetSurface()->Blt(pic.get(), 2, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(PixelsOf(*pic->GetSurface()), (std::vector<uint32_t>{0, 1, 0, 1, 2, 3, 4, 5, 6}));
    // Moves the other way: the last six pixels, 1 to 6, go to the front, and the old 4, 5, 6 at
    // the end stay because nothing is drawn over them.
    const Rect right{3, 0, 9, 1};
    pic->GetSurface()->BltKeyed(pic.get(), 0, 0, &right, nullptr, nullptr);
    EXPECT_EQ(PixelsOf(*pic->GetSurface()), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 4, 5, 6}));
  }
}

}  // namespace
