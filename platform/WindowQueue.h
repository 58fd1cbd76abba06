#pragma once
// The messages a window has waiting, shared by every backend: those posted, in order, and
// the area to paint, handed out as one Paint message once nothing else waits.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/WindowEvent.h"

namespace platform {

class WindowQueue {
 public:
  enum class Taken { Nothing, Posted, Paint };

  void Post(const WindowEvent& e) { posted_.push_back(e); }
  // Adds the part of r inside the client area to the area to paint.
  void Invalidate(const Rect& r, int32_t width, int32_t height);
  // The next posted message, else (while there is a window) a Paint of the whole invalid
  // area, which is then valid again.
  Taken Take(WindowEvent& out, bool hasWindow);
  // How many messages Take would still hand out.
  size_t Pending(bool hasWindow) const { return posted_.size() + (hasWindow && !invalid_.Empty() ? 1 : 0); }
  Rect InvalidArea() const { return invalid_; }
  void Validate() { invalid_ = Rect{}; }
  // The window goes: nothing of it is left to paint, what was posted to it dies with it
  // (a Quit already posted stays), and Destroy and Quit follow.
  void WindowDestroyed();

 private:
  std::deque<WindowEvent> posted_;
  Rect invalid_;
};

// Keeps the mouse buttons' down state (indexed by their Key codes) from a button message.
void TrackMouseButton(const WindowEvent& e, std::vector<bool>& keys);

}  // namespace platform
