#include "screens/ScreenSlots.h"

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"

std::unique_ptr<ImageHandle>& ScreenSlot(int i) {
  static std::unique_ptr<ImageHandle> scratch;
  if (FrameTable && i >= 0 && i < kFrameCount) return FrameTable->Frame[i];
  scratch.reset();
  return scratch;
}

void SetFullDirtyRect() {
  if (TheApp) TheApp->DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight};
}

void SetAppMode(uint8_t mode) {
  if (TheApp) TheApp->AppMode = mode;
}
