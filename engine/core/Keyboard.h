#pragma once
#include <cstdint>
#include <memory>

// Key flags sampled by the window procedure, read and cleared by the screens. Each flag
// is the state of its keys at the last sample, not a queued press.
class Keyboard {
 public:
  // Samples the keys in a fixed order and stops at the first key found down; flags
  // behind that point keep their values. Return also sets Mouse::Left, Escape and
  // numeric 0 set Mouse::Right (when the mouse state exists).
  bool Update();

  uint8_t Up = 0;
  uint8_t Down = 0;
  uint8_t Left = 0;
  uint8_t Right = 0;
  uint8_t PageUp = 0;
  uint8_t PageDown = 0;
  uint8_t Space = 0;
  uint8_t F1 = 0;
  uint8_t F2 = 0;
};

extern std::unique_ptr<Keyboard> TheKeyboard;
