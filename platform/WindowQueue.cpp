/*
 * Keeps posted messages in order and one merged invalid rectangle, which waits until the posted
 * messages are drained.
 */
#include "platform/WindowQueue.h"

#include "platform/Keys.h"

namespace platform {

void WindowQueue::Invalidate(const Rect& r, int32_t width, int32_t height) {
  // Far-apart areas merge into one box: x 0-10 and 90-100 become 0-100, middle included.
  invalid_ = UnionRect(invalid_, IntersectRect(r, Rect{0, 0, width, height}));
}

WindowQueue::Taken WindowQueue::Take(WindowEvent& out, bool hasWindow) {
  if (!posted_.empty()) {
    out = posted_.front();
    posted_.pop_front();
    return Taken::Posted;
  }
  if (hasWindow && !invalid_.Empty()) {
    out = WindowEvent{MessageKind::Paint, 0, 0, invalid_};
    // Without this reset the next idle Take would hand out the same Paint again.
    invalid_ = Rect{};
    return Taken::Paint;
  }
  return Taken::Nothing;
}

void WindowQueue::WindowDestroyed() {
  invalid_ = Rect{};
  // A Quit kept here stays ahead of the new Destroy, so Take returns it first.
  std::erase_if(posted_, [](const WindowEvent& e) { return e.kind != MessageKind::Quit; });
  posted_.push_back(WindowEvent{MessageKind::Destroy, 0, 0, {}});
  posted_.push_back(WindowEvent{MessageKind::Quit, 0, 0, {}});
}

// keys must be longer than KeyMButton (4), as operator[] checks no bounds.
void TrackMouseButton(const WindowEvent& e, std::vector<bool>& keys) {
  switch (e.kind) {
    case MessageKind::LButtonDown: keys[KeyLButton] = true; break;
    case MessageKind::LButtonUp: keys[KeyLButton] = false; break;
    case MessageKind::RButtonDown: keys[KeyRButton] = true; break;
    case MessageKind::RButtonUp: keys[KeyRButton] = false; break;
    case MessageKind::MButtonDown: keys[KeyMButton] = true; break;
    case MessageKind::MButtonUp: keys[KeyMButton] = false; break;
    default: break;
  }
}

}  // namespace platform
