#pragma once
#include <cstdint>

// The program's one pseudo-random sequence (the classic rand/srand pair):
// s := s * 214013 + 2531011 (mod 2^32), each draw (s >> 16) & 0x7FFF.
// The effect tables reseed it; the ragged wipes, the jitters and the screens draw from it.
namespace Random {

void Seed(uint32_t seed);
int32_t Next();           // 0 .. 0x7FFF
// Three draws make one evenly spread 32-bit value (one draw has only 15 bits).
uint32_t Next32();
uint32_t State();         // for tests and save-free replays

}  // namespace Random
