#pragma once
// The keyboard's own repeat, which the original system gives every held key, modifiers
// included: the key pressed last sends its key-down again after a delay and then at a
// steady rate, until it is released or another key is pressed. The display servers we
// run on repeat no modifier, so a held Ctrl would be seen once; the backends repeat
// keys themselves.
#include <cstdint>

#include "platform/WindowEvent.h"

namespace platform {

class KeyRepeat {
 public:
  // The usual settings: half a second, then about thirty a second.
  static constexpr uint32_t kDelayMs = 500;
  static constexpr uint32_t kIntervalMs = 33;
  static constexpr uint32_t kNever = UINT32_MAX;

  // A key went down with this message (KeyDown or SysKeyDown): it repeats from now on.
  void Pressed(const WindowEvent& down, uint32_t nowMs);
  // A key went up (its code and lParam): the repeat ends when it is the repeating key.
  void Released(uint32_t key, uint32_t lParam);
  // Alt went down or up: later repeats are system keys, or no longer.
  void SetAlt(bool held);
  void Stop() { active_ = false; }

  // The repeat due at nowMs, at most one a call; repeats missed by a late caller are
  // dropped rather than sent in a burst.
  bool Due(uint32_t nowMs, WindowEvent& out);
  // Milliseconds until the next repeat is due (0 when it is), kNever without one.
  uint32_t WaitMs(uint32_t nowMs) const;

 private:
  bool active_ = false;
  WindowEvent message_;
  uint32_t next_ = 0;
};

}  // namespace platform
