#include "screens/ScreenFade.h"

#include "engine/effects/DrawEffect.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"

uint16_t FadeLevel(uint32_t elapsed, uint32_t duration) {
  if (duration == 0) return 255;
  // Past the end the level stays 255: a long pause (the window in the background) must
  // not wrap it back to the start of the fade.
  const uint64_t level = static_cast<uint64_t>(elapsed) * 255 / duration;
  return level >= 255 ? 255 : static_cast<uint16_t>(level);
}

bool ScreenFade(uint32_t start, uint32_t& elapsed, int effect, uint32_t duration,
                ImageHandle* newPicture, ImageHandle* oldPicture, bool skip) {
  elapsed = platform::TimeMs() - start;
  const uint16_t level = FadeLevel(elapsed, duration);
  if (level < 255 && !skip) {
    DrawEffect(effect, BackBuffer.get(), newPicture, oldPicture, 0, 0, 0, 0, kScreenWidth,
               kScreenHeight, level, 0);
    return false;
  }
  if (BackBuffer && newPicture) {
    const Rect whole{0, 0, kScreenWidth, kScreenHeight};
    BackBuffer->BltKeyed(newPicture, 0, 0, &whole, nullptr, nullptr);
  }
  return true;
}
