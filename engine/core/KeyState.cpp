/*
 * Asks the current backend afresh on each call and remembers nothing between calls.
 */
#include "engine/core/KeyState.h"

#include "platform/Backend.h"

bool IsKeyDown(uint32_t key) {
  platform::Backend* b = platform::CurrentBackend();
  return b && b->IsKeyDown(key);
}
