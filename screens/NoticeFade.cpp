/*
 * Turns the notices' skip inputs into the single skip flag of ScreenFade.
 */
#include "screens/NoticeFade.h"

#include "screens/ScreenFade.h"
#include "screens/SkipInputs.h"

bool NoticeFade(uint32_t start, uint32_t& elapsed, int effect, uint32_t duration, ImageHandle* newPicture,
                ImageHandle* oldPicture, bool clicks) {
  const SkipInputs in = SkipInputs::Read();
  if (!ScreenFade(start, elapsed, effect, duration, newPicture, oldPicture,
                  in.Ctrl || in.SkipEffects || (clicks && in.Left)))
    return false;
  // Reached only once the fade is over; until then the click stays pending.
  if (clicks) ClearMouseLeft();
  return true;
}
