/*
 * Builds the lookup tables once, on demand, and keeps them in a single holder until they are
 * released. Building restarts the shared random sequence, so the first GetEffectTables call also
 * decides which draws follow it.
 */
#include "engine/effects/EffectTables.h"

#include <cmath>
#include <memory>
#include <new>
#include <numbers>

#include "engine/effects/Random.h"

namespace {

// The holder: owned flag and pointer, cleared before the program starts.
struct EffectTablesHolder {
  bool owned = false;
  std::unique_ptr<EffectTables> tables;
};
EffectTablesHolder holder;

}  // namespace

EffectTables::EffectTables() {
  // The seed must come right before the 256 draws, or the noise would differ between runs.
  Random::Seed(0);
  for (int i = 0; i < 256; ++i) noise[i] = static_cast<uint8_t>(Random::Next() & 0xFF);
  for (int i = 0; i < 512; ++i)
    cosine[i] = static_cast<int32_t>(std::cos(i * std::numbers::pi * 0.00390625) * 65536.0);
  // The largest entry is about 748.6 x 65536, or 49 million, well inside int32_t.
  for (int r = 0; r < 450; ++r)
    for (int c = 0; c < 600; ++c)
      distance[r][c] = static_cast<int32_t>(std::sqrt(static_cast<double>(r * r + c * c)) * 65536.0);
}

EffectTables* GetEffectTables() {
  if (!holder.tables) {
    holder.tables.reset(new (std::nothrow) EffectTables());
    holder.owned = holder.tables != nullptr;
  }
  return holder.tables.get();
}

EffectTables* CurrentEffectTables() { return holder.tables.get(); }

void ReleaseEffectTables() {
  holder.tables.reset();
  holder.owned = false;
}
