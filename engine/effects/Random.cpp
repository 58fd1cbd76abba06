#include "engine/effects/Random.h"

namespace Random {
namespace {
uint32_t state = 1;  // rand() without srand() starts from seed 1
}

void Seed(uint32_t seed) { state = seed; }

int32_t Next() {
  state = state * 214013u + 2531011u;  // unsigned: wraps by definition
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

uint32_t Next32() {
  const uint32_t high = static_cast<uint32_t>(Next()), middle = static_cast<uint32_t>(Next()),
                 low = static_cast<uint32_t>(Next());
  return high << 17 | middle << 2 | (low & 3u);
}

uint32_t State() { return state; }

}  // namespace Random
