#include "engine/effects/FadeLevel.h"

uint16_t FadeLevel(uint32_t elapsed, uint32_t duration) {
  if (duration == 0) return 255;
  // Past the end the level stays 255: a long pause (the window in the background) must
  // not wrap it back to the start of the fade.
  const uint64_t level = static_cast<uint64_t>(elapsed) * 255 / duration;
  return level >= 255 ? 255 : static_cast<uint16_t>(level);
}
