#pragma once
// Small steps the screens share: their Frame slots and the App fields they write.
#include <cstdint>
#include <memory>

#include "engine/image/ImageHandle.h"

// Frame slot i (0 to 31).
std::unique_ptr<ImageHandle>& ScreenSlot(int i);

// DirtyRect := the whole screen.
void SetFullDirtyRect();
// AppMode := mode.
void SetAppMode(uint8_t mode);
