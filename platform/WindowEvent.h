#pragma once
#include <cstdint>

namespace platform {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect UnionRect(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
              a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

inline Rect IntersectRect(const Rect& a, const Rect& b) {
  Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r.Empty() ? Rect{} : r;
}

// The messages the window procedure receives. wParam/lParam carry what the
// engine expects:
// - Activate: the state in the low word of wParam (0 inactive, 1 active, 2 by a click).
// - KeyDown/KeyUp/SysKeyDown: the Key code in wParam. SysKeyDown is a key pressed
//   while Alt is held (Alt+Enter, Alt+F4); key repeat arrives as further KeyDowns.
//   lParam as KeyParam makes it (right-hand Ctrl and Alt are "extended").
// - MouseMove and the buttons: the client position packed as signed 16-bit x (low)
//   and y (high) in lParam; the MouseFlag bits of the buttons and Ctrl in wParam.
// - MouseWheel: the signed delta (+120 per notch away from the player) in the high
//   word of wParam, the MouseFlag bits in its low word.
// - Paint: the invalid area to copy in `paint`.
// - Create is never queued: the caller of CreateMainWindow runs it itself.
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

// wParam bits of the mouse messages: which buttons and keys were down.
enum MouseFlag : uint32_t {
  MouseFlagLButton = 0x01,
  MouseFlagRButton = 0x02,
  MouseFlagShift = 0x04,
  MouseFlagControl = 0x08,
  MouseFlagMButton = 0x10,
};

// lParam bits of the key messages.
inline constexpr uint32_t kKeyRepeatOne = 0x00000001;   // repeat count 1
inline constexpr uint32_t kKeyExtended = 0x01000000;    // right Ctrl/Alt, keypad Enter
inline constexpr uint32_t kKeyAltHeld = 0x20000000;     // context: Alt was down
inline constexpr uint32_t kKeyWasDown = 0x40000000;     // a repeat, or any release
inline constexpr uint32_t kKeyReleased = 0x80000000;

inline uint32_t KeyParam(bool down, bool repeat, bool alt, bool extended) {
  uint32_t p = kKeyRepeatOne;
  if (extended) p |= kKeyExtended;
  if (alt) p |= kKeyAltHeld;
  if (repeat || !down) p |= kKeyWasDown;
  if (!down) p |= kKeyReleased;
  return p;
}

inline uint32_t PackPoint(int x, int y) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
}
inline int16_t LowSigned(uint32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int16_t HighSigned(uint32_t v) { return static_cast<int16_t>(v >> 16); }
inline uint16_t LowWord(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }

inline uint32_t PackWheel(int delta, uint32_t flags) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16) | (flags & 0xFFFF);
}

}  // namespace platform
