/*
 * Each function refills one screen rectangle; RestoreStage has to come first, because the window
 * picture is blended over what the target holds.
 */
#include "scenario/message/WindowPicture.h"

#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"

void RestoreStage(ImageHandle* target, const Rect& r) {
  target->BltKeyed(FrameAt(0), r.left, r.top, &r, nullptr, nullptr);
}

void DrawWindowBackground(ImageHandle* target, const Rect& r) {
  // Screen y 500 is row 40 of the window picture.
  const Rect source{r.left, r.top - kWindowTop, r.right, r.bottom - kWindowTop};
  target->BltAlpha(WindowBaseImage.get(), r.left, r.top, &source, nullptr, nullptr);
}
