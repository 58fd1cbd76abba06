#include "tests/effects/EffectFixture.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/effects/BlockMover.h"
#include "engine/effects/DeferredBlits.h"
#include "engine/effects/PixelKernels.h"

using namespace effecttest;

namespace {

std::unique_ptr<ImageHandle> Noise(int32_t w, int32_t h, std::mt19937& rng) {
  auto p = Picture(w, h);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) Set(p.get(), c, r, rng());
  return p;
}

// A run of blocks moved one after the other must leave what the self copy and the blend
// leave in the same order: blocks inside, cut by the edges, outside, moved onto
// themselves by a few pixels (the copy repeats pixels then), narrower or taller than the
// whole-block pass takes, weights outside 1..255, and a piece picture smaller than dst.
TEST(BlockMoverTest, MatchesTheSelfCopyAndBlendInOrder) {
  std::mt19937 rng(21);
  for (const auto& [pw, ph] : {std::pair{64, 48}, std::pair{40, 30}}) {
    auto piece = Noise(pw, ph, rng);
    for (int round = 0; round < 40; ++round) {
      auto a = Noise(64, 48, rng);
      auto b = Picture(64, 48);
      b->GetSurface()->Blt(a.get(), 0, 0, nullptr, nullptr, nullptr);
      BlockMover mover(a.get(), piece.get());
      for (int i = 0; i < 300; ++i) {
        const int32_t l = static_cast<int32_t>(rng() % 72) - 4, t = static_cast<int32_t>(rng() % 56) - 4;
        const int32_t r = l + (rng() % 8 == 0 ? 1 + static_cast<int32_t>(rng() % 6) : 4);
        const int32_t bt = t + 1 + static_cast<int32_t>(rng() % (rng() % 8 == 0 ? 6 : 4));
        const bool near = rng() % 4 == 0;
        const int32_t ax = near ? l + static_cast<int32_t>(rng() % 7) - 3 : static_cast<int32_t>(rng() % 90) - 13;
        const int32_t ay = near ? t + static_cast<int32_t>(rng() % 7) - 3 : static_cast<int32_t>(rng() % 70) - 11;
        const int32_t k = rng() % 10 == 0 ? static_cast<int32_t>(rng() % 3) * 128 : 1 + static_cast<int32_t>(rng() % 255);
        mover.Move(l, t, r, bt, ax, ay, k);
        DeferredBlits::SelfCopyNow(b.get(), l, t, r, bt, ax, ay);
        DeferredBlits::BlendNow(b.get(), piece.get(), l, t, r, bt, ax, ay, k);
      }
      ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << pw << " " << round;
    }
  }
}

// The block kernel's SSE2 form against its plain form, for every weight and block height.
TEST(BlockMoverTest, BlockKernelMatchesThePlainForm) {
  std::mt19937 rng(22);
  std::vector<uint32_t> from(16), piece(16);
  for (auto& v : from) v = rng();
  for (auto& v : piece) v = rng();
  from[0] = 0xFFFFFFFF, piece[0] = 0xFFFFFFFF;  // channels that reach 255 from both sides
  const uint32_t* fromRows[4] = {&from[0], &from[4], &from[8], &from[12]};
  const uint32_t* pieceRows[4] = {&piece[0], &piece[4], &piece[8], &piece[12]};
  for (int rows = 1; rows <= 4; ++rows)
    for (int k = 1; k <= 255; ++k) {
      std::vector<uint32_t> a(16, 0x55555555), b(16, 0x55555555);
      uint32_t* toA[4] = {&a[0], &a[4], &a[8], &a[12]};
      uint32_t* toB[4] = {&b[0], &b[4], &b[8], &b[12]};
      PixelKernels::MoveBlendBlock4Plain(toA, fromRows, pieceRows, rows, k);
      PixelKernels::MoveBlendBlock4Sse2(toB, fromRows, pieceRows, rows, k);
      ASSERT_EQ(a, b) << rows << " " << k;
      ASSERT_NE(a[0], 0x55555555u);
      if (rows < 4) {
        ASSERT_EQ(a[4 * rows], 0x55555555u);  // rows below left alone
      }
    }
}

}  // namespace
