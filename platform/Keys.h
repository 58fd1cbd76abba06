#pragma once
#include <cstdint>

namespace platform {

// Our own key codes; the values follow the virtual-key numbering the engine was
// written against, so tables of keys read the same.
enum Key : uint32_t {
  KeyLButton = 0x01,
  KeyRButton = 0x02,
  KeyMButton = 0x04,
  KeyReturn = 0x0D,
  KeyControl = 0x11,
  KeyMenu = 0x12,  // Alt
  KeyEscape = 0x1B,
  KeySpace = 0x20,
  KeyPrior = 0x21,  // Page Up
  KeyNext = 0x22,   // Page Down
  KeyLeft = 0x25,
  KeyUp = 0x26,
  KeyRight = 0x27,
  KeyDown = 0x28,
  KeyNumpad0 = 0x60,
  KeyNumpad2 = 0x62,
  KeyNumpad4 = 0x64,
  KeyNumpad6 = 0x66,
  KeyNumpad8 = 0x68,
  KeyF1 = 0x70,
  KeyF2 = 0x71,
  KeyF4 = 0x73,
};

}  // namespace platform
