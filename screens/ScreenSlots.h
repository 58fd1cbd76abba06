#pragma once
// Small steps the screens share: their Frame slots and the App fields they write.
#include <cstdint>
#include <memory>

#include "engine/image/ImageHandle.h"

// Frame slot i (0 to 31).
std::unique_ptr<ImageHandle>& ScreenSlot(int i);

// The picture's 800 x 600 copied into the back buffer (keyed: its green stays out).
void CopyWholeToBackBuffer(ImageHandle* picture);
void CopyBackBufferInto(ImageHandle* picture);  // and back

// DirtyRect := the whole screen.
void SetFullDirtyRect();
// AppMode := mode.
void SetAppMode(uint8_t mode);
