#pragma once
#include <cstdint>
#include <functional>

// The millisecond clock the ragged wipes mix into their random edge.
// Tests fix it; by default it is the platform clock.
namespace EffectClock {

uint32_t Now();
void Set(std::function<uint32_t()> source);  // empty function restores the platform clock

}  // namespace EffectClock
