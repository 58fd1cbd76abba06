/*
 * Makes a picture of the screen's size and fills it with one colour, skipping the fill without a
 * surface.
 */
#include "screens/PlainPicture.h"

#include "engine/image/PictureSlots.h"

std::unique_ptr<ImageHandle> MakePlainPicture(uint32_t colour) {
  std::unique_ptr<ImageHandle> picture = MakePicture(kScreenWidth, kScreenHeight);
  if (picture && picture->GetSurface()) {
    const Rect whole{0, 0, kScreenWidth, kScreenHeight};
    picture->GetSurface()->Fill(colour, &whole);
  }
  return picture;
}
