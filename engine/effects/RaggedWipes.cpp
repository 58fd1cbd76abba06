/*
 * Copies src over dst from one edge of the frame in strips one pixel thick, each with its own
 * length. Lengths are redrawn on each call and grow with level. Rows are copied one by one, while
 * columns are handed to a DeferredBlits and finished by its Flush.
 */
#include <array>

#include "engine/effects/DeferredBlits.h"
#include "engine/effects/EffectClock.h"
#include "engine/effects/EffectDraw.h"
#include "engine/effects/EffectMath.h"
#include "engine/effects/Effects.h"
#include "engine/effects/Random.h"

using namespace EffectMath;
using EffectDraw::Copy;

// Edges re-randomised every frame: each row or column reaches v * f pixels with v 16..25.
namespace {

template <size_t N>
std::array<int32_t, N> Lengths(int32_t level) {
  std::array<int32_t, N> len{};
  // Level 128 gives (640 >> 5) + 1 = 21, so lengths of 336 to 525; level 0 still gives 16 to 25.
  const int32_t f = (Mul(level, 5) >> 5) + 1;
  for (auto& v : len) {
    const uint32_t r = static_cast<uint32_t>(Random::Next());
    v = static_cast<int32_t>((r * EffectClock::Now()) % 10u + 16u);
  }
  for (auto& v : len) v = Mul(v, f);
  return len;
}

}  // namespace

int EffectRaggedLeft(OSTREL_EFFECT_ARGS) {
  const auto len = Lengths<600>(level);
  for (int32_t r = 0; r < 600; ++r) Copy(dst, src, 0, r, len[r], r + 1);
  return 0;
}

int EffectRaggedTop(OSTREL_EFFECT_ARGS) {
  const auto len = Lengths<800>(level);
  DeferredBlits columns(dst, src);
  for (int32_t c = 0; c < 800; ++c) columns.Copy(c, 0, c + 1, len[c], c, 0);
  columns.Flush();
  return 0;
}

int EffectRaggedRight(OSTREL_EFFECT_ARGS) {
  const auto len = Lengths<600>(level);
  for (int32_t r = 0; r < 600; ++r) Copy(dst, src, Sub(800, len[r]), r, 800, r + 1);
  return 0;
}

int EffectRaggedBottom(OSTREL_EFFECT_ARGS) {
  const auto len = Lengths<800>(level);
  DeferredBlits columns(dst, src);
  for (int32_t c = 0; c < 800; ++c) {
    // A length can pass the height, 25 * 41 = 1025 at level 256, so top stops at row 0.
    const int32_t top = Sub(600, len[c]) > 0 ? Sub(600, len[c]) : 0;
    columns.Copy(c, top, c + 1, 600, c, top);
  }
  columns.Flush();
  return 0;
}
