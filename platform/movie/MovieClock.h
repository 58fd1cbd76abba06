#pragma once
// A movie's position in milliseconds: from where playing started, on the backend's clock
// while it plays, held where it was stopped.
#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class MovieClock {
 public:
  void Start(int32_t position) {
    start_ = position < 0 ? 0 : position;
    startedAt_ = TimeMs();
    running_ = true;
  }
  void Stop() {
    held_ = Now();
    running_ = false;
  }
  bool Running() const { return running_; }
  int64_t Now() const { return running_ ? int64_t{start_} + static_cast<uint32_t>(TimeMs() - startedAt_) : held_; }

 private:
  bool running_ = false;
  int32_t start_ = 0;
  uint32_t startedAt_ = 0;
  int64_t held_ = 0;
};

}  // namespace platform
