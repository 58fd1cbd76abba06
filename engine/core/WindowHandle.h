#pragma once
#include <cstdint>

// The main window as the engine's code passes it around: every screen tick, the message
// boxes and the display switch take it. There is one main window per session; the value
// only tells a live window (non-zero) from none.
struct WindowHandle {
  uint32_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const WindowHandle&) const = default;
};

// The program instance, kept for the movie player; carries nothing on this system.
struct InstanceHandle {
  uint32_t Id = 0;
  bool operator==(const InstanceHandle&) const = default;
};
