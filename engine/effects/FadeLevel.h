#pragma once
#include <cstdint>

// The level of a fade after `elapsed` of `duration` ms, 0 to 255: elapsed x 255 / duration,
// 255 from the end on and for a duration of 0.
uint16_t FadeLevel(uint32_t elapsed, uint32_t duration);
