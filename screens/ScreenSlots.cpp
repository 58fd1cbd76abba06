/*
 * Gives the screens range-checked access to the Frame slots, whole-screen copies to and from the
 * back buffer, and setters for two App fields.
 */
#include "screens/ScreenSlots.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"

// Returns the slot itself, not the picture, so a caller can reset it or move a new picture in.
std::unique_ptr<ImageHandle>& ScreenSlot(int i) {
  FrameSlots& table = Need(FrameTable, "FrameTable");
  if (i < 0 || i >= kFrameCount) {
    // Slot numbers are the screens' own constants, never data.
    std::fprintf(stderr, "no Frame slot %d\n", i);
    std::abort();
  }
  return table.Frame[size_t(i)];
}

void CopyWholeToBackBuffer(ImageHandle* picture) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  Need(BackBuffer, "BackBuffer").BltKeyed(picture, 0, 0, &whole, nullptr, nullptr);
}

void CopyBackBufferInto(ImageHandle* picture) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  // A null picture is skipped here, while CopyWholeToBackBuffer passes its picture on unchecked.
  if (picture) picture->BltKeyed(BackBuffer.get(), 0, 0, &whole, nullptr, nullptr);
}

void SetFullDirtyRect() { Need(TheApp, "TheApp").DirtyRect = Rect{0, 0, kScreenWidth, kScreenHeight}; }

void SetAppMode(uint8_t mode) { Need(TheApp, "TheApp").AppMode = mode; }
