#pragma once
// Our own message box: a small window over the main one with the text drawn from the
// same Japanese faces as the game, so that a box shows on any display SDL opens
// (SDL's own boxes need X core fonts, which most desktops no longer carry for Japanese).
#include <functional>
#include <optional>
#include <string>

#include "platform/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// Runs the box until a button is chosen. Keys go to the box while it is up: Return
// takes the focused button (OK first), Escape or closing the box takes Cancel (OK when
// there is only OK), Left, Right and Tab move the focus. Every event that is not the
// box's goes to `other`, and an empty one (type 0) each time round the wait. nullopt
// when the box cannot be made (no face, no window).
std::optional<BoxResult> RunBoxWindow(SDL_Window* owner, const std::string& textSjis,
                                      const std::string& captionSjis, BoxButtons buttons, BoxIcon icon,
                                      const std::function<void(const SDL_Event&)>& other);

}  // namespace platform
