/*
 * Builds SDL events by hand and pushes them onto SDL's queue, where the program reads them like
 * real input. Each function fills one zeroed event, addresses it to the first window found and
 * returns without waiting for it to be handled.
 */
#include "platform/sdl/SdlEventFeed.h"

#include <SDL.h>

namespace platform::sdlfeed {
namespace {

// Tries ids 1 to 63 and takes the first that exists. Without a window the result is 0, and the
// event is still pushed with that id.
uint32_t FocusWindowId() {
  // The tests have one window: the backend's.
  for (uint32_t id = 1; id < 64; ++id) {
    if (SDL_GetWindowFromID(id)) return id;
  }
  return 0;
}

void PushWindowEvent(uint8_t kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = FocusWindowId();
  e.window.event = kind;
  SDL_PushEvent(&e);
}

}  // namespace

bool Key(const std::string& keyName, bool down, Mods mods, bool repeat) {
  SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  // An unknown key name pushes nothing.
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.windowID = FocusWindowId();
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  uint16_t mod = 0;
  if (mods.alt) mod |= KMOD_LALT;
  if (mods.ctrl) mod |= KMOD_LCTRL;
  if (mods.numLock) mod |= KMOD_NUM;
  e.key.keysym.mod = mod;
  // SDL_PushEvent gives 1 for a queued event, 0 for one an event filter dropped and a negative
  // value on error, so only 1 is success.
  return SDL_PushEvent(&e) == 1;
}

void MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = FocusWindowId();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void MouseButton(int button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = FocusWindowId();
  e.button.button = static_cast<uint8_t>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void MouseWheel(int y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = FocusWindowId();
  e.wheel.y = y;
  // Kept equal to y, so a reader of either field sees the same movement.
  e.wheel.preciseY = static_cast<float>(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

void WindowClose() { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }
void FocusGained() { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }
void FocusLost() { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }
void Exposed() { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }

}  // namespace platform::sdlfeed
