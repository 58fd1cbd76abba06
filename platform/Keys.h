#pragma once
#include <cstdint>

namespace platform {

// Our own key codes; the values follow the virtual-key numbering the engine was
// written against, so tables of keys read the same. The mouse buttons share the
// numbering so that IsKeyDown answers for them too.
enum Key : uint32_t {
  KeyLButton = 0x01,
  KeyRButton = 0x02,
  KeyMButton = 0x04,
  KeyBack = 0x08,
  KeyTab = 0x09,
  KeyReturn = 0x0D,  // both Enter keys
  KeyShift = 0x10,
  KeyControl = 0x11,  // either Ctrl
  KeyMenu = 0x12,     // either Alt
  KeyPause = 0x13,
  KeyEscape = 0x1B,
  KeySpace = 0x20,
  KeyPrior = 0x21,  // Page Up
  KeyNext = 0x22,   // Page Down
  KeyEnd = 0x23,
  KeyHome = 0x24,
  KeyLeft = 0x25,
  KeyUp = 0x26,
  KeyRight = 0x27,
  KeyDown = 0x28,
  KeyInsert = 0x2D,
  KeyDelete = 0x2E,
  Key0 = 0x30,  // '0' to '9' follow
  KeyA = 0x41,  // 'A' to 'Z' follow
  KeyNumpad0 = 0x60,
  KeyNumpad1 = 0x61,
  KeyNumpad2 = 0x62,
  KeyNumpad3 = 0x63,
  KeyNumpad4 = 0x64,
  KeyNumpad5 = 0x65,
  KeyNumpad6 = 0x66,
  KeyNumpad7 = 0x67,
  KeyNumpad8 = 0x68,
  KeyNumpad9 = 0x69,
  KeyMultiply = 0x6A,
  KeyAdd = 0x6B,
  KeySubtract = 0x6D,
  KeyDecimal = 0x6E,
  KeyDivide = 0x6F,
  KeyF1 = 0x70,
  KeyF2 = 0x71,
  KeyF3 = 0x72,
  KeyF4 = 0x73,
  KeyF5 = 0x74,
  KeyF6 = 0x75,
  KeyF7 = 0x76,
  KeyF8 = 0x77,
  KeyF9 = 0x78,
  KeyF10 = 0x79,
  KeyF11 = 0x7A,
  KeyF12 = 0x7B,
};

// Key codes run below this; a table of key states can be this long.
inline constexpr uint32_t kKeyCount = 256;

}  // namespace platform
