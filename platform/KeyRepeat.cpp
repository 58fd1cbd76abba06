#include "platform/KeyRepeat.h"

#include "platform/Keys.h"

namespace platform {
namespace {
// Signed distance on the wrapping clock.
int32_t Since(uint32_t nowMs, uint32_t thenMs) { return static_cast<int32_t>(nowMs - thenMs); }
}  // namespace

void KeyRepeat::Pressed(const WindowEvent& down, uint32_t nowMs) {
  message_ = down;
  message_.lParam |= kKeyWasDown;  // a repeat: the key was down before
  next_ = nowMs + kDelayMs;
  active_ = true;
}

void KeyRepeat::Released(uint32_t key, uint32_t lParam) {
  // The two Ctrl (and Alt) keys share a code and differ in the extended bit.
  if (active_ && key == message_.wParam && (lParam & kKeyExtended) == (message_.lParam & kKeyExtended))
    active_ = false;
}

void KeyRepeat::SetAlt(bool held) {
  // Alt itself and F10 are system keys either way.
  if (message_.wParam == KeyMenu || message_.wParam == KeyF10) return;
  message_.kind = held ? MessageKind::SysKeyDown : MessageKind::KeyDown;
  message_.lParam = held ? (message_.lParam | kKeyAltHeld) : (message_.lParam & ~kKeyAltHeld);
}

bool KeyRepeat::Due(uint32_t nowMs, WindowEvent& out) {
  if (!active_ || Since(nowMs, next_) < 0) return false;
  out = message_;
  next_ += kIntervalMs;
  if (Since(nowMs, next_) >= 0) next_ = nowMs + kIntervalMs;
  return true;
}

uint32_t KeyRepeat::WaitMs(uint32_t nowMs) const {
  if (!active_) return kNever;
  int32_t left = Since(next_, nowMs);
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

}  // namespace platform
