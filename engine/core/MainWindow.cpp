/*
 * Tracks the destroy request and the capture holder in file-level state and passes the actual work
 * to the current backend. The state changes even without a backend, so queries still answer
 * consistently. After a destroy request, further ones are ignored until the reset.
 */
#include "engine/core/MainWindow.h"

#include "platform/MessageBox.h"

namespace {
bool DestroyRequested = false;
WindowHandle CaptureWindow;
}

void DestroyWindow(WindowHandle window) {
  if (!window || DestroyRequested) return;
  // Set before the backend is called, so a request made during that call already returns above.
  DestroyRequested = true;
  CaptureWindow = {};  // the window takes its capture with it
  if (platform::Backend* b = platform::CurrentBackend()) b->DestroyMainWindow();
}

bool WindowDestroyRequested() { return DestroyRequested; }
void ResetWindowDestroyRequest() {
  DestroyRequested = false;
  CaptureWindow = {};
}

void SetCapture(WindowHandle window) {
  if (!window) return;
  CaptureWindow = window;
  if (platform::Backend* b = platform::CurrentBackend()) b->SetCapture(true);
}

WindowHandle GetCapture() { return CaptureWindow; }

void ReleaseCapture() {
  // Without a held capture the backend is not told anything.
  if (!CaptureWindow) return;
  CaptureWindow = {};
  if (platform::Backend* b = platform::CurrentBackend()) b->SetCapture(false);
}

void InvalidateRect(WindowHandle window, const platform::Rect& area) {
  if (!window) return;
  if (platform::Backend* b = platform::CurrentBackend()) b->Invalidate(area);
}

// The handle is not used; the box depends on the texts, buttons and icon alone.
platform::BoxResult MessageBox(WindowHandle, const std::string& textSjis,
                               const std::string& captionSjis, platform::BoxButtons buttons,
                               platform::BoxIcon icon) {
  return platform::ShowMessageBox(textSjis, captionSjis, buttons, icon);
}
