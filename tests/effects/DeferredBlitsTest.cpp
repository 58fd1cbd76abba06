#include "tests/effects/EffectFixture.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectMath.h"

using namespace effecttest;

// Row-by-row drawing must give exactly what the blits give one after the other: the same
// clipping, key-coloured pixels skipped, overlaps drawn in order, the blend's arithmetic.
TEST(DeferredBlitsTest, MatchesTheBlitsInOrder) {
  std::mt19937 rng(11);
  auto src = Picture(300, 200), base = Picture(320, 240);
  for (ImageHandle* p : {src.get(), base.get()})
    for (int32_t r = 0; r < p->GetSurface()->Height(); ++r)
      for (int32_t c = 0; c < p->GetSurface()->Width(); ++c)
        Set(p, c, r, rng() % 5 == 0 ? kColorKeyGreen : rng());
  for (int round = 0; round < 200; ++round) {
    auto a = Picture(320, 240), b = Picture(320, 240);
    a->GetSurface()->Blt(base.get(), 0, 0, nullptr, nullptr, nullptr);
    b->GetSurface()->Blt(base.get(), 0, 0, nullptr, nullptr, nullptr);
    DeferredBlits deferred(a.get(), src.get());
    for (int i = 0; i < 12; ++i) {
      const int32_t l = static_cast<int32_t>(rng() % 360) - 30, t = static_cast<int32_t>(rng() % 260) - 30;
      const int32_t r = l + static_cast<int32_t>(rng() % 80), bt = t + static_cast<int32_t>(rng() % 80);
      const int32_t ax = static_cast<int32_t>(rng() % 380) - 40, ay = static_cast<int32_t>(rng() % 280) - 40;
      const bool now = round % 2 == 1;  // odd rounds draw each block at once
      if (rng() % 2) {
        if (now) DeferredBlits::CopyNow(a.get(), src.get(), l, t, r, bt, ax, ay);
        else deferred.Copy(l, t, r, bt, ax, ay);
        Rect rect{l, t, r, bt};
        b->GetSurface()->BltKeyed(src.get(), ax, ay, &rect, nullptr, nullptr);
      } else {
        const int32_t k = static_cast<int32_t>(rng() % 256);
        if (now) DeferredBlits::BlendNow(a.get(), src.get(), l, t, r, bt, ax, ay, k);
        else deferred.Blend(l, t, r, bt, ax, ay, k);
        Rect rect{l, t, r, bt};
        b->GetSurface()->BltBlend(src.get(), ax, ay, EffectMath::Grey(255 - k), EffectMath::Grey(k),
                                  &rect, nullptr, nullptr);
      }
    }
    deferred.Flush();
    ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << round;
  }
}

// Columns, as the ragged edges and the smears draw them, take the column path.
TEST(DeferredBlitsTest, ColumnsMatchTheBlits) {
  std::mt19937 rng(12);
  auto src = Picture(300, 200);
  for (int32_t r = 0; r < 200; ++r)
    for (int32_t c = 0; c < 300; ++c) Set(src.get(), c, r, rng() % 7 == 0 ? kColorKeyGreen : rng());
  for (int round = 0; round < 50; ++round) {
    auto a = Picture(320, 240, 0x123456), b = Picture(320, 240, 0x123456);
    DeferredBlits deferred(a.get(), src.get());
    for (int32_t c = -5; c < 330; ++c) {
      if (rng() % 4 == 0) continue;
      const int32_t from = round % 2 ? static_cast<int32_t>(rng() % 300) - 20 : c;
      const int32_t t = static_cast<int32_t>(rng() % 260) - 30, bt = t + static_cast<int32_t>(rng() % 260);
      Rect rect{from, t, from + 1, bt};
      if (round % 3 == 2) {
        // Blended columns in place, some of them twice, as the soft wipes draw them.
        rect = {c, 0, c + 1, 200};
        for (int times = 0; times < (c % 5 == 0 ? 2 : 1); ++times) {
          // Weight 0 (which the blit still applies) only in some rounds: the others take
          // the kernel's path.
          const int32_t k = round % 6 == 5 ? static_cast<int32_t>(rng() % 256) : 1 + static_cast<int32_t>(rng() % 255);
          deferred.Blend(c, 0, c + 1, 200, c, 0, k);
          b->GetSurface()->BltBlend(src.get(), c, 0, EffectMath::Grey(255 - k), EffectMath::Grey(k), &rect,
                                    nullptr, nullptr);
        }
        continue;
      }
      deferred.Copy(from, t, from + 1, bt, c, t);
      b->GetSurface()->BltKeyed(src.get(), c, t, &rect, nullptr, nullptr);
    }
    deferred.Flush();
    ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << round;
  }
}

// Keyed pieces read from their own place, as the strips draw them, take the masked path:
// overlapping, cut by the edges, a few row ranges, and rounds with too many ranges for it.
TEST(DeferredBlitsTest, AlignedPiecesMatchTheBlits) {
  std::mt19937 rng(13);
  auto src = Picture(300, 200);
  for (int32_t r = 0; r < 200; ++r)
    for (int32_t c = 0; c < 300; ++c) Set(src.get(), c, r, rng() % 7 == 0 ? kColorKeyGreen : rng());
  for (int round = 0; round < 60; ++round) {
    auto a = Picture(320, 240, 0x123456), b = Picture(320, 240, 0x123456);
    DeferredBlits deferred(a.get(), src.get());
    const int ranges = round % 3 == 2 ? 40 : 1 + round % 4;
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (int i = 0; i < ranges; ++i) {
      const int32_t t = static_cast<int32_t>(rng() % 260) - 30;
      rows.emplace_back(t, t + static_cast<int32_t>(rng() % 260));
    }
    for (int i = 0; i < 30; ++i) {
      const auto [t, bt] = rows[rng() % rows.size()];
      const int32_t l = static_cast<int32_t>(rng() % 340) - 20, r = l + 1 + static_cast<int32_t>(rng() % 30);
      Rect rect{l, t, r, bt};
      deferred.Copy(l, t, r, bt, l, t);
      b->GetSurface()->BltKeyed(src.get(), l, t, &rect, nullptr, nullptr);
    }
    deferred.Flush();
    ASSERT_EQ(PixelsOf(a.get()), PixelsOf(b.get())) << round;
  }
}
