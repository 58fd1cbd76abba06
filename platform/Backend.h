#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/WindowEvent.h"

namespace platform {

enum class BoxButtons { Ok, OkCancel };
enum class BoxIcon { None, Question, Error, Warning, Information };
enum class BoxResult { Ok, Cancel };

// One operating-system service provider: the real one on SDL2, or the headless
// one of the tests. Chosen once at start with SetBackend. Strings are Shift-JIS.
class Backend {
 public:
  virtual ~Backend() = default;

  // Window. One main window with a client area of the given size.
  virtual bool CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) = 0;
  virtual void DestroyMainWindow() = 0;  // queues Destroy, then Quit
  virtual bool HasWindow() const = 0;
  // Next queued message; false when none waits.
  virtual bool PeekEvent(WindowEvent& out) = 0;
  // Blocks until a message waits (or a short while passes).
  virtual void WaitEvent() = 0;
  virtual void PostEvent(const WindowEvent& e) = 0;
  virtual void Invalidate(const Rect& r) = 0;
  // Shows the given XRGB8888 pixels of the area r (client coordinates) in the window.
  virtual void PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual bool IsKeyDown(uint32_t key) const = 0;
  // The window's outer rectangle on the screen and the caption height, as a
  // captioned window would have them; in full screen the rectangle is the screen.
  virtual Rect WindowScreenRect() const = 0;
  virtual int CaptionHeight() const = 0;
  virtual void SetCursorScreenPos(int x, int y) = 0;
  virtual void SetCapture(bool on) = 0;
  virtual void RaiseWindow() = 0;

  virtual BoxResult MessageBox(const std::string& textSjis, const std::string& captionSjis,
                               BoxButtons buttons, BoxIcon icon) = 0;

  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual uint32_t TimeMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;

  // Single instance: true when this process now holds the name; false when
  // another process does, after asking it to raise its window.
  virtual bool AcquireInstance(const std::string& name) = 0;
  virtual void ReleaseInstance() = 0;
};

void SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();  // null before SetBackend
void ClearBackend();

}  // namespace platform
