#pragma once
// Pictures for the effect tests, made at test time.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/DrawEffect.h"
#include "engine/effects/EffectClock.h"
#include "engine/effects/EffectTables.h"
#include "engine/effects/Random.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/PictureSlots.h"

namespace effecttest {

inline std::unique_ptr<ImageHandle> Picture(int32_t w, int32_t h, uint32_t colour = 0) {
  auto p = std::make_unique<ImageHandle>();
  p->GetSurface()->Create(w, h);
  if (colour != 0) p->GetSurface()->Fill(colour, nullptr);
  return p;
}

// Every pixel tells where it came from: tag (1..15) in the top bits, then row and column.
// No value equals the green colour key.
inline uint32_t Cell(uint32_t tag, int32_t c, int32_t r) {
  return (tag << 20) | ((static_cast<uint32_t>(r) & 0x3FF) << 10) | (static_cast<uint32_t>(c) & 0x3FF);
}
inline std::unique_ptr<ImageHandle> CellPicture(uint32_t tag, int32_t w = 800, int32_t h = 600) {
  auto p = Picture(w, h);
  Surface* s = p->GetSurface();
  for (int32_t r = 0; r < s->Height(); ++r)
    for (int32_t c = 0; c < s->Width(); ++c) s->Row(r)[c] = Cell(tag, c, r);
  return p;
}
inline uint32_t TagOf(uint32_t v) { return v >> 20; }

inline uint32_t At(ImageHandle* p, int32_t c, int32_t r) { return p->GetSurface()->Row(r)[c]; }
inline void Set(ImageHandle* p, int32_t c, int32_t r, uint32_t v) { p->GetSurface()->Row(r)[c] = v; }

inline std::vector<uint32_t> PixelsOf(ImageHandle* p) {
  Surface* s = p->GetSurface();
  std::vector<uint32_t> out;
  for (int32_t r = 0; r < s->Height(); ++r) out.insert(out.end(), s->Row(r), s->Row(r) + s->Width());
  return out;
}

inline void Draw(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t level,
                int32_t w = 800, int32_t h = 600, int32_t sx = 0, int32_t sy = 0) {
  DrawEffect(index, dst, src, src2, 0, 0, sx, sy, w, h, level, 0);
}

// Columns of row r of p whose tag is `tag`, as [first, last] runs.
inline std::vector<std::pair<int32_t, int32_t>> Runs(ImageHandle* p, int32_t r, uint32_t tag) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  Surface* s = p->GetSurface();
  for (int32_t c = 0; c < s->Width(); ++c) {
    if (TagOf(s->Row(r)[c]) != tag) continue;
    if (!runs.empty() && runs.back().second == c - 1) runs.back().second = c;
    else runs.push_back({c, c});
  }
  return runs;
}

// Each test starts as a new session: no tables, no mask, the platform clock.
class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseEffectTables();
    RuleImage.reset();
    EffectClock::Set({});
  }
  void TearDown() override {
    ReleaseEffectTables();
    RuleImage.reset();
    EffectClock::Set({});
  }
};

}  // namespace effecttest
