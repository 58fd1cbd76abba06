#pragma once
#include <string>

#include "engine/core/WindowHandle.h"
#include "platform/Backend.h"
#include "platform/WindowEvent.h"

// Window services the screens call with the window handle.

// Asks for the window to be destroyed. The destruction runs from the message loop after
// the current frame step returns, so the caller and every object it uses stay alive
// until then; the rest of the frame is skipped.
void DestroyWindow(WindowHandle window);
// True from DestroyWindow until the next window is created.
bool WindowDestroyRequested();
// At window creation and after the loop: no destroy asked for, no capture held.
void ResetWindowDestroyRequest();

// The mouse capture: while the window holds it, the mouse's moves and buttons reach the
// window also outside its client area (a drag goes on past its edge). GetCapture
// answers the window that holds it, or none.
void SetCapture(WindowHandle window);
WindowHandle GetCapture();
void ReleaseCapture();

// Marks the area of the window to be repainted from the back buffer.
void InvalidateRect(WindowHandle window, const platform::Rect& area);

// A message box over the window; text and caption are Shift-JIS.
platform::BoxResult MessageBox(WindowHandle window, const std::string& textSjis,
                               const std::string& captionSjis,
                               platform::BoxButtons buttons = platform::BoxButtons::Ok,
                               platform::BoxIcon icon = platform::BoxIcon::None);
