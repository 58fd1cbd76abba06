#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/LocalTime.h"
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

  // Window. One main window with a client area of the given size, centred on the
  // desktop with a caption. It shows at the first PeekEvent/WaitEvent, so that the
  // caller can run its Create handler (and switch to full screen) first; an
  // Activate with state 1 is queued, as showing a window activates it.
  virtual bool CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) = 0;
  // Closes the window at once. Messages still queued for it are dropped; Destroy,
  // then Quit are queued. Does nothing when there is no window.
  virtual void DestroyMainWindow() = 0;
  virtual bool HasWindow() const = 0;
  // Next queued message; false when none waits. Paint comes only when no other
  // message waits, once for the union of every area invalidated since the last
  // Paint. Delivering a key or button message updates what IsKeyDown answers, so
  // that while handling a message the state is the one of that message.
  virtual bool PeekEvent(WindowEvent& out) = 0;
  // Blocks until a message waits (or a short while passes).
  virtual void WaitEvent() = 0;
  virtual void PostEvent(const WindowEvent& e) = 0;
  // Adds r (client coordinates) to the area the next Paint covers.
  virtual void Invalidate(const Rect& r) = 0;
  // Shows the area r of a client-sized XRGB8888 image (the back buffer: `pixels`
  // is its top-left pixel, `pitchPixels` pixels per row) at the same place of the
  // window. r is clipped to the client area.
  virtual void PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) = 0;
  virtual void SetFullScreen(bool on) = 0;
  // Key codes of platform/Keys.h, the three mouse buttons included; KeyControl is
  // either Ctrl, KeyMenu either Alt.
  virtual bool IsKeyDown(uint32_t key) const = 0;
  // The window's outer rectangle on the screen and the caption height, as a
  // captioned window would have them (our window has no frame border, so the
  // client area starts right below the caption); in full screen the rectangle is
  // the 800x600 screen at (0, 0).
  virtual Rect WindowScreenRect() const = 0;
  virtual int CaptionHeight() const = 0;
  // Moves the cursor to a screen position; when it lands in the client area (or
  // the mouse is captured) a MouseMove with the new client position follows.
  virtual void SetCursorScreenPos(int x, int y) = 0;
  virtual void SetCapture(bool on) = 0;
  virtual void RaiseWindow() = 0;

  // Never fails: when no box can be shown the text goes to standard error and the
  // answer is Ok.
  virtual BoxResult MessageBox(const std::string& textSjis, const std::string& captionSjis,
                               BoxButtons buttons, BoxIcon icon) = 0;

  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual uint32_t TimeMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // The local date and time (saved games record it).
  virtual LocalDateTime LocalTime() const { return SystemLocalTime(); }

  // Single instance: true when this process now holds the name; false when
  // another process does, after asking it to raise its window if that window's
  // title is `raiseTitleSjis` (empty: whatever window it has). The name is let go
  // by ReleaseInstance, by destroying the backend, and when the process dies.
  virtual bool AcquireInstance(const std::string& name, const std::string& raiseTitleSjis = {}) = 0;
  virtual void ReleaseInstance() = 0;
};

void SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();  // null before SetBackend
void ClearBackend();

}  // namespace platform
