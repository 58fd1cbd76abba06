#pragma once
#include <cstdint>

// Whether a key or mouse button is down at this moment (platform/Keys.h codes); false
// without a backend.
bool IsKeyDown(uint32_t key);
