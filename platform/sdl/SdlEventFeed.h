#pragma once
// Synthetic input for the platform's tests: pushes events onto SDL's queue as the
// display would, so that the SDL backend's translation can be checked without a
// display (SDL_VIDEODRIVER=dummy).
#include <cstdint>
#include <string>

namespace platform::sdlfeed {

struct Mods {
  bool alt = false;
  bool ctrl = false;
  bool numLock = true;
};

// keyName as SDL names keys ("Return", "Keypad 2", "Left Ctrl", "F4", "A" ...).
bool Key(const std::string& keyName, bool down, Mods mods = {}, bool repeat = false);
void MouseMotion(int x, int y);
// button 1 left, 2 middle, 3 right.
void MouseButton(int button, bool down, int x, int y);
void MouseWheel(int y, bool flipped = false);
void WindowClose();
void FocusGained();
void FocusLost();
void Exposed();

}  // namespace platform::sdlfeed
