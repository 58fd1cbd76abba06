#pragma once
#include <cstdint>

namespace platform {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The messages the window procedure receives. wParam/lParam carry what the
// engine expects: key code for keys, packed signed 16-bit x/y in lParam for the
// mouse, the wheel delta in the high word of wParam, the activation state in the
// low word of wParam.
enum class MessageKind {
  Create,
  Destroy,
  Close,
  Activate,
  Paint,
  KeyDown,
  KeyUp,
  SysKeyDown,
  MouseMove,
  LButtonDown,
  LButtonUp,
  RButtonDown,
  RButtonUp,
  MButtonDown,
  MButtonUp,
  MouseWheel,
  Quit,
};

struct WindowEvent {
  MessageKind kind = MessageKind::Paint;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
  Rect paint;  // Paint: the invalid area to copy
};

inline uint32_t PackPoint(int x, int y) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
}

}  // namespace platform
