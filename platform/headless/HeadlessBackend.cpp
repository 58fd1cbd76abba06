/*
 * Simulates a window, its input and its clock in memory. Input helpers update the key state and
 * post messages; PeekEvent hands those out one at a time and applies each to the state again, so
 * that the state matches the message being handled. Paints are copied into a window-sized pixel
 * array and logged. Time moves only when a caller moves it or when PeekEvent finds nothing.
 * Instance names are the one thing shared between backends, through a registry with its own lock.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <map>
#include <mutex>


namespace platform {
namespace {

// The names held by headless sessions of this process, and who holds each.
struct Registry {
  std::mutex lock;
  // Not owned. AcquireInstance reaches through the pointer to raise the holder's window, so an
  // entry has to go before its backend does.
  std::map<std::string, HeadlessBackend*> holders;
};
Registry& Instances() {
  static Registry registry;
  return registry;
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() { ReleaseInstance(); }

bool HeadlessBackend::CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) {
  // A second window is refused until the first is destroyed, and so is an empty client area.
  if (hasWindow_ || clientWidth <= 0 || clientHeight <= 0) return false;
  hasWindow_ = true;
  title_ = titleSjis;
  width_ = clientWidth;
  height_ = clientHeight;
  window_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  queue_.Validate();
  PostEvent(WindowEvent{MessageKind::Activate, 1, 0, {}});
  return true;
}

void HeadlessBackend::DestroyMainWindow() {
  if (!hasWindow_) return;
  // The title, size and pixels stay, and can still be read once the window is gone.
  hasWindow_ = false;
  captured_ = false;
  queue_.WindowDestroyed();
}

bool HeadlessBackend::PeekEvent(WindowEvent& out) {
  WindowEvent repeat;
  // A due repeat goes through the queue like other input, so it is tracked on delivery as well.
  if (keyRepeat_ && hasWindow_ && repeat_.Due(now_, repeat)) queue_.Post(repeat);
  switch (queue_.Take(out, PaintsDue())) {
    case WindowQueue::Taken::Posted: Track(out); return true;
    case WindowQueue::Taken::Paint: return true;
    case WindowQueue::Taken::Nothing: break;
  }
  // With a frame cost of 16, each call that finds nothing moves the clock on by 16 ms, while calls
  // that return an event cost no time.
  now_ += frameCost_;
  return false;
}

void HeadlessBackend::PostEvent(const WindowEvent& e) { queue_.Post(e); }

void HeadlessBackend::Invalidate(const Rect& r) {
  if (!hasWindow_) return;
  queue_.Invalidate(r, width_, height_);
}

void HeadlessBackend::PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) {
  // The source must cover the full client width, so a shorter pitch is refused.
  if (!hasWindow_ || pixels == nullptr || pitchPixels < width_) return;
  Rect area = IntersectRect(r, Rect{0, 0, width_, height_});
  if (area.Empty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    // Source and window share coordinates: an area starting at (10, 5) reads from pixels[5 * pitch
    // + 10].
    const uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitchPixels) + area.left;
    std::copy(src, src + (area.right - area.left),
              window_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + area.left);
  }
  // Only the latest paints asked for keep a copy of the whole window: a long run makes a
  // paint every frame, and the window itself already holds the last one.
  paints_.push_back(RecordedPaint{area, {}, width_});
  if (paintPixelLimit_ == 0) return;
  paints_.back().pixels = window_;
  if (paints_.size() > paintPixelLimit_) {
    // One release per paint is enough, as older copies have already gone: with a limit of 2, the
    // third paint frees entry 0. The swap gives the memory back, which clear() would not.
    std::vector<uint32_t>().swap(paints_[paints_.size() - paintPixelLimit_ - 1].pixels);
  }
}

void HeadlessBackend::SetPaintPixelLimit(size_t n) {
  paintPixelLimit_ = n;
  // Written as a sum because size() - n would wrap when the limit exceeds the count. With 5 paints
  // and a limit of 2, entries 0 to 2 lose their copies; raising the limit later does not restore
  // them.
  for (size_t i = 0; i + n < paints_.size(); ++i) std::vector<uint32_t>().swap(paints_[i].pixels);
}

uint32_t HeadlessBackend::WindowPixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return window_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void HeadlessBackend::SetFullScreen(bool on) {
  // Asking for the current mode is neither counted nor repainted.
  if (!hasWindow_ || on == fullScreen_) return;
  fullScreen_ = on;
  ++fullScreenSwitches_;
  Invalidate(Rect{0, 0, width_, height_});  // the window is shown anew
}

bool HeadlessBackend::IsKeyDown(uint32_t key) const { return key < kKeyCount && keys_[key]; }

Rect HeadlessBackend::WindowScreenRect() const {
  if (fullScreen_) return Rect{0, 0, width_, height_};
  // The frame adds a caption but no side borders. A 640 x 480 client gives an outer height of 504
  // and the rectangle 320, 260, 960, 764.
  int outerHeight = height_ + kCaptionHeight;
  int left = (kDesktopWidth - width_) / 2;
  int top = (kDesktopHeight - outerHeight) / 2;
  return Rect{left, top, left + width_, top + outerHeight};
}

void HeadlessBackend::SetCursorScreenPos(int x, int y) {
  Rect outer = WindowScreenRect();
  // Screen positions become client ones by taking off the window's corner and the caption: for a
  // 640 x 480 window, (330, 300) becomes (10, 16).
  int clientTop = outer.top + (fullScreen_ ? 0 : kCaptionHeight);
  cursorX_ = x - outer.left;
  cursorY_ = y - clientTop;
  bool inside = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
  // The position is stored in any case, but a move outside the client area is reported only while
  // the mouse is captured.
  if (hasWindow_ && (inside || captured_)) {
    PostEvent(WindowEvent{MessageKind::MouseMove, MouseFlags(), PackPoint(cursorX_, cursorY_), {}});
  }
}

BoxResult HeadlessBackend::MessageBox(const std::string& textSjis, const std::string& captionSjis,
                                      BoxButtons buttons, BoxIcon icon) {
  BoxResult answer = BoxResult::Ok;
  if (buttons == BoxButtons::OkCancel && !answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back(RecordedBox{textSjis, captionSjis, buttons, icon, answer});
  return answer;
}

bool HeadlessBackend::AcquireInstance(const std::string& name, const std::string& raiseTitleSjis) {
  Registry& reg = Instances();
  std::lock_guard<std::mutex> guard(reg.lock);
  auto it = reg.holders.find(name);
  if (it != reg.holders.end()) {
    // Asking again for a name already held succeeds and changes nothing.
    if (it->second == this) return true;
    HeadlessBackend* holder = it->second;
    if (holder->hasWindow_ && (raiseTitleSjis.empty() || holder->title_ == raiseTitleSjis)) {
      holder->RaiseWindow();
    }
    return false;
  }
  // Reached only once the new name is known to be free, so a refused request keeps the old one. It
  // is erased here directly because ReleaseInstance takes the same lock, which is not recursive.
  if (!instanceName_.empty()) reg.holders.erase(instanceName_);
  reg.holders[name] = this;
  instanceName_ = name;
  return true;
}

void HeadlessBackend::ReleaseInstance() {
  if (instanceName_.empty()) return;
  Registry& reg = Instances();
  std::lock_guard<std::mutex> guard(reg.lock);
  auto it = reg.holders.find(instanceName_);
  if (it != reg.holders.end() && it->second == this) reg.holders.erase(it);
  instanceName_.clear();
}

void HeadlessBackend::SetKeyDown(uint32_t key, bool down) {
  if (key < kKeyCount) keys_[key] = down;
}

void HeadlessBackend::SetKeyRepeat(bool on) {
  keyRepeat_ = on;
  // Repeating starts only with a press made while it is on; a key already held does not begin to
  // repeat.
  repeat_.Stop();
}

// The state changes at once and again on delivery. If the release is queued before the press is
// read, the key reads as up, then down while KeyDown is handled, then up again.
void HeadlessBackend::PressKey(uint32_t key) {
  SetKeyDown(key, true);
  WindowEvent down{MessageKind::KeyDown, key, KeyParam(true, false, false, false), {}};
  PostEvent(down);
  if (keyRepeat_) repeat_.Pressed(down, now_);
}

void HeadlessBackend::ReleaseKey(uint32_t key) {
  SetKeyDown(key, false);
  WindowEvent up{MessageKind::KeyUp, key, KeyParam(false, false, false, false), {}};
  PostEvent(up);
  repeat_.Released(key, up.lParam);
}

void HeadlessBackend::PressSysKey(uint32_t key) {
  // Alt stays down afterwards; ReleaseKey(KeyMenu) lets it go.
  SetKeyDown(KeyMenu, true);
  SetKeyDown(key, true);
  WindowEvent down{MessageKind::SysKeyDown, key, KeyParam(true, false, true, false), {}};
  PostEvent(down);
  if (keyRepeat_) repeat_.Pressed(down, now_);
}

uint32_t HeadlessBackend::MouseFlags() const {
  uint32_t flags = 0;
  if (keys_[KeyLButton]) flags |= MouseFlagLButton;
  if (keys_[KeyRButton]) flags |= MouseFlagRButton;
  if (keys_[KeyMButton]) flags |= MouseFlagMButton;
  if (keys_[KeyShift]) flags |= MouseFlagShift;
  if (keys_[KeyControl]) flags |= MouseFlagControl;
  return flags;
}

void HeadlessBackend::MoveMouse(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
  PostEvent(WindowEvent{MessageKind::MouseMove, MouseFlags(), PackPoint(x, y), {}});
}

namespace {
MessageKind ButtonKind(uint32_t button, bool down) {
  switch (button) {
    case KeyRButton: return down ? MessageKind::RButtonDown : MessageKind::RButtonUp;
    case KeyMButton: return down ? MessageKind::MButtonDown : MessageKind::MButtonUp;
    default: return down ? MessageKind::LButtonDown : MessageKind::LButtonUp;
  }
}
uint32_t ButtonKey(uint32_t button) {
  // Falls back to the left button for other values, as ButtonKind does, so state and message
  // agree.
  return (button == KeyRButton || button == KeyMButton) ? button : static_cast<uint32_t>(KeyLButton);
}
}  // namespace

void HeadlessBackend::QueueButton(MessageKind kind, int x, int y) {
  PostEvent(WindowEvent{kind, MouseFlags(), PackPoint(x, y), {}});
}

void HeadlessBackend::MouseDown(int x, int y, uint32_t button) {
  // The move is posted before the state changes, so it carries the flags without this button,
  // while the button message includes it.
  MoveMouse(x, y);
  SetKeyDown(ButtonKey(button), true);
  QueueButton(ButtonKind(button, true), x, y);
}

void HeadlessBackend::MouseUp(int x, int y, uint32_t button) {
  MoveMouse(x, y);
  // Cleared after the move and before the button message: the move still shows the button held,
  // the release does not.
  SetKeyDown(ButtonKey(button), false);
  QueueButton(ButtonKind(button, false), x, y);
}

void HeadlessBackend::Click(int x, int y, uint32_t button) {
  MouseDown(x, y, button);
  MouseUp(x, y, button);
}

void HeadlessBackend::Wheel(int notches) {
  if (notches == 0) return;
  // Each notch is 120 units, held to the signed 16-bit range: 300 notches would be 36000 and
  // become 32767.
  int delta = std::clamp(notches * 120, -32768, 32767);
  PostEvent(WindowEvent{MessageKind::MouseWheel, PackWheel(delta, MouseFlags()), PackPoint(cursorX_, cursorY_), {}});
}

// The state a message carries becomes the state IsKeyDown reports while it is
// handled, as GetKeyState follows the messages taken from the queue.
void HeadlessBackend::Track(const WindowEvent& e) {
  switch (e.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown: SetKeyDown(e.wParam, true); break;
    case MessageKind::KeyUp: SetKeyDown(e.wParam, false); break;
    case MessageKind::MouseMove:
      // Unpacked as signed, since a captured mouse can be left of or above the client area.
      cursorX_ = LowSigned(e.lParam);
      cursorY_ = HighSigned(e.lParam);
      break;
    default: TrackMouseButton(e, keys_); break;
  }
}

}  // namespace platform
