#pragma once
#include <cstdint>

#include "engine/core/WindowHandle.h"
#include "platform/WindowEvent.h"

// 0 inactive, 1 active, 2 activated by a click; kept at 1 in the closing sequences.
extern uint32_t AppActive;
extern InstanceHandle AppInstance;

// The window procedure: makes every global object when the window is created, frees them
// when it is destroyed, and turns the window's messages into the input state.
int WndProc(WindowHandle window, const platform::WindowEvent& message);
