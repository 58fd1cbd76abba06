#pragma once
#include <cstddef>
#include <cstdint>

// Lookup tables read by the swirls, shatters, implosion, waves and ripple.
struct EffectTables {
  uint8_t noise[256];            // low bytes of the first 256 draws after seeding with 0
  int32_t cosine[512];           // cos(i * pi / 256) in 16.16, truncated
  int32_t distance[450][600];    // sqrt(r^2 + c^2) in 16.16, truncated

  EffectTables();
};

static_assert(offsetof(EffectTables, noise) == 0);
static_assert(offsetof(EffectTables, cosine) == 256);
static_assert(offsetof(EffectTables, distance) == 256 + 512 * 4);
static_assert(sizeof(EffectTables) == 256 + 512 * 4 + 450 * 600 * 4);

// Builds the tables on first use (reseeding the random sequence) and returns them;
// null when the allocation failed, in which case the next call tries again.
EffectTables* GetEffectTables();

// The holder's current pointer, without building.
EffectTables* CurrentEffectTables();

// Frees the tables so that a new session starts as the program does.
void ReleaseEffectTables();
