#pragma once
// The one place that makes and destroys the program's global objects. The window
// procedure calls the pair when the window is created and destroyed; the test harness
// and the fuzzers reach them through it too, so every session holds all of them.
#include "engine/core/WindowHandle.h"

// In this order: the display-mode switcher, the picture slots (table, back buffer,
// Frame 0), the data folders, App with each layer's modes and hooks, the mouse and the
// keyboard, the game's content tables read from its content file (the story object may
// use them), the story object with its pictures, the font at 24 pixels, the sound device,
// the empty sound-effect channels, and the configuration block loaded over its defaults.
void CreateGlobalObjects(WindowHandle window);

// App (and with it the story object and every screen), the players, the display-mode
// switcher, the font, the input state, the data folders, the pictures, the content
// tables, the configuration block and the sound device. Saving the configuration before is the
// caller's step.
void DestroyGlobalObjects();
